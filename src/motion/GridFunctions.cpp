/*
 * Script functions for grids: create and destroy them, clear them, mark cells blocked or free
 * singly, by rectangle or by the instances over them, find a path between two points into an
 * existing path, and draw them. Every function but create looks its grid up through gridArg and
 * does nothing when the argument is not a live grid. kFunctions pairs each script name with its
 * handler and argument count, and gridFunctions hands that table out.
 */
#include <vector>

#include "functions/ResourceArguments.h"
#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "motion/CollisionTests.h"
#include "motion/InstanceSets.h"
#include "motion/MotionFamilies.h"
#include "motion/MotionState.h"
#include "motion/SpriteTable.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;
using world::argFlag;
using world::argInt;
using world::argReal;

using functions::indexArg;

// The grid the first argument names; null (and nothing reported) when it is not a live grid.
CGrid* gridArg(Call& call) {
  return motionState(call.rt).grids.find(indexArg(call, 0));
}

void mp_grid_create(Call& call, RValue& result) {
  const std::int32_t hcells = argInt(call, 2), vcells = argInt(call, 3);
  // Negative counts are taken as zero and the product is formed in 64 bits, so even 100000 ×
  // 100000 compares without overflow; above the limit the script gets -1 and no grid is made.
  if (std::int64_t{std::max(hcells, 0)} * std::max(vcells, 0) > CGrid::kMostCells) {
    result.setReal(-1);
    return;
  }
  result.setReal(motionState(call.rt).grids.create(argInt(call, 0), argInt(call, 1), hcells, vcells,
                                                   argInt(call, 4), argInt(call, 5)));
}

void mp_grid_destroy(Call& call, RValue&) {
  motionState(call.rt).grids.destroy(indexArg(call, 0));
}

void mp_grid_clear_all(Call& call, RValue&) {
  if (CGrid* grid = gridArg(call)) grid->clearAll();
}

// One body serves two script functions: kFunctions registers the true instance as add and the
// false instance as clear.
template <bool Blocked>
void setCell(Call& call, RValue&) {
  if (CGrid* grid = gridArg(call)) grid->setBlocked(indexArg(call, 1), indexArg(call, 2), Blocked);
}

template <bool Blocked>
void setRectangle(Call& call, RValue&) {
  if (CGrid* grid = gridArg(call))
    grid->setRectangle(indexArg(call, 1), indexArg(call, 2), indexArg(call, 3), indexArg(call, 4), Blocked);
}

void mp_grid_add_instances(Call& call, RValue&) {
  CGrid* grid = gridArg(call);
  if (!grid) return;
  const SpriteTable& table = sprites(call.rt);
  const bool precise = argFlag(call, 2);
  // -1 and -2 become the caller's or the other instance's id before the set is walked.
  const std::int32_t who = selfOrOther(argInt(call, 1), call.self, call.other);
  findInSet(call.rt, who, [&](const world::CInstance& inst) {
    const Shape shape = shapeOf(inst);
    // Only cells under the instance's bounding box are candidates; without precision all of them
    // are blocked.
    const CGrid::Cells c = grid->cellsOf(inst.bbox_left, inst.bbox_top, inst.bbox_right, inst.bbox_bottom);
    for (std::int64_t cx = c.x0; cx <= c.x1; ++cx)
      for (std::int64_t cy = c.y0; cy <= c.y1; ++cy) {
        if (precise) {
          // An already blocked cell cannot change, so its mask test is skipped.
          if (grid->blocked(cx, cy)) continue;
          // The cell's pixels as an inclusive rectangle: cell 2 with width 16 and left 0 covers
          // 32..47.
          const double x1 = double(grid->left()) + double(cx) * grid->cellwidth();
          const double y1 = double(grid->top()) + double(cy) * grid->cellheight();
          if (!rectangleHits(table, shape, x1, y1, x1 + grid->cellwidth() - 1, y1 + grid->cellheight() - 1,
                             true))
            continue;
        }
        grid->setBlocked(cx, cy, true);
      }
    // Answering false keeps findInSet walking, so every instance of the set is added.
    return false;
  });
}

void mp_grid_path(Call& call, RValue& result) {
  CGrid* grid = gridArg(call);
  if (!grid) return;
  CPath* path = paths(call.rt).get(indexArg(call, 1));
  // Unlike a missing grid, a missing path is reported as an error.
  if (!path) {
    script::ReportActionError(call.rt, "Trying to assign to a non-existing path.", false);
    return;
  }
  const std::int64_t xs = indexArg(call, 2), ys = indexArg(call, 3), xg = indexArg(call, 4), yg = indexArg(call, 5);
  std::vector<PathPoint> found;
  // When no path is found, the path is left untouched and result is not set to 1.
  if (!grid->findPath(xs, ys, xg, yg, argFlag(call, 6), found)) return;
  // The found points replace the path's points, and it becomes straight and open.
  path->setKind(CPath::Straight);
  path->setClosed(false);
  path->editPoints([&](std::vector<PathPoint>& points) { points = std::move(found); });
  result.setReal(1);
}

void mp_grid_draw(Call& call, RValue&) {
  const CGrid* grid = gridArg(call);
  if (!grid) return;
  graphics::Graphics& g = graphics::graphics(call.rt);
  const float z = float(g.drawState.depth);
  const std::uint32_t red = graphics::deviceColour(255, g.drawState.alpha);
  const std::uint32_t green = graphics::deviceColour(32768, g.drawState.alpha);
  std::vector<graphics::Vertex> triangles;
  // Draws the queued triangles as one list and empties the queue; with nothing queued it draws
  // nothing.
  const auto flush = [&] {
    if (!triangles.empty())
      g.draw(graphics::Primitive::TriangleList, -1, graphics::Addressing::Clamp, triangles);
    triangles.clear();
  };
  for (std::int64_t cx = 0; cx < grid->hcells(); ++cx)
    for (std::int64_t cy = 0; cy < grid->vcells(); ++cy) {
      // A filled rectangle over the cell's pixels: its far edges lie 0.01 beyond the last pixel
      // centre, as the rectangle drawing places them.
      const double left = double(grid->left()) + double(cx) * grid->cellwidth();
      const double top = double(grid->top()) + double(cy) * grid->cellheight();
      const float x1 = float(left), y1 = float(top);
      // With left 0 and width 16, x2 is 15.01.
      const float x2 = float(left + grid->cellwidth() - 1 + 0.01),
                  y2 = float(top + grid->cellheight() - 1 + 0.01);
      const std::uint32_t colour = grid->blocked(cx, cy) ? red : green;
      const graphics::Vertex c0{x1, y1, z, colour, 0, 0}, c1{x2, y1, z, colour, 0, 0},
          c2{x2, y2, z, colour, 0, 0}, c3{x1, y2, z, colour, 0, 0};
      // Two triangles per cell, c0-c1-c2 and c0-c2-c3, sharing the diagonal.
      triangles.insert(triangles.end(), {c0, c1, c2, c0, c2, c3});
      // 6000 vertices are 1000 cells, after which the batch is drawn.
      if (triangles.size() >= 6000) flush();
    }
  // Draws the cells left over from the last partial batch.
  flush();
}

constexpr script::FunctionSpec kFunctions[] = {
    {"mp_grid_create", mp_grid_create, 6},
    {"mp_grid_destroy", mp_grid_destroy, 1},
    {"mp_grid_clear_all", mp_grid_clear_all, 1},
    {"mp_grid_clear_cell", setCell<false>, 3},
    {"mp_grid_add_cell", setCell<true>, 3},
    {"mp_grid_clear_rectangle", setRectangle<false>, 5},
    {"mp_grid_add_rectangle", setRectangle<true>, 5},
    {"mp_grid_add_instances", mp_grid_add_instances, 3},
    {"mp_grid_path", mp_grid_path, 7},
    {"mp_grid_draw", mp_grid_draw, 1},
};

}  // namespace

// The table of script functions registered for grids.
std::span<const script::FunctionSpec> gridFunctions() {
  return kFunctions;
}

}  // namespace tessaly::motion
