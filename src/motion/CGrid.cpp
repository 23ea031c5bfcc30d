/*
 * Keeps the free and blocked cells of a room area column by column in cells_ and finds routes
 * through them breadth first. findPath uses cells_ as scratch space. It marks each reached cell
 * with its distance from the start plus one. It then walks back from the goal along marks that
 * fall by one to list the points. Before returning, it sets every marked cell back to free.
 */
#include "motion/CGrid.h"

#include <algorithm>

namespace tessaly::motion {

CGrid::CGrid(std::int32_t left, std::int32_t top, std::int32_t hcells, std::int32_t vcells,
             std::int32_t cellwidth, std::int32_t cellheight)
    : left_(left),
      top_(top),
      hcells_(std::max(hcells, 0)),
      vcells_(std::max(vcells, 0)),
      cellwidth_(std::max(cellwidth, 1)),
      cellheight_(std::max(cellheight, 1)),
      cells_(static_cast<std::size_t>(std::int64_t{hcells_} * vcells_), 0) {}

void CGrid::setBlocked(std::int64_t cx, std::int64_t cy, bool blocked) {
  if (inside(cx, cy)) at(cx, cy) = blocked ? kBlocked : 0;
}

void CGrid::clearAll() {
  std::fill(cells_.begin(), cells_.end(), 0);
}

// A rectangle wholly left of the grid gives an empty range: x from -100 to -40 with cell width 32
// gives columns 0 to -1, so setRectangle's loops never run.
CGrid::Cells CGrid::cellsOf(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const {
  // Truncating towards zero on purpose: a rectangle just left of the grid still blocks column 0,
  // and games rely on it.
  return {std::max<std::int64_t>((std::min(x1, x2) - left_) / cellwidth_, 0),
          std::max<std::int64_t>((std::min(y1, y2) - top_) / cellheight_, 0),
          std::min<std::int64_t>((std::max(x1, x2) - left_) / cellwidth_, hcells_ - 1),
          std::min<std::int64_t>((std::max(y1, y2) - top_) / cellheight_, vcells_ - 1)};
}

void CGrid::setRectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool blocked) {
  const Cells c = cellsOf(x1, y1, x2, y2);
  for (std::int64_t cx = c.x0; cx <= c.x1; ++cx)
    for (std::int64_t cy = c.y0; cy <= c.y1; ++cy) at(cx, cy) = blocked ? kBlocked : 0;
}

bool CGrid::onGrid(std::int64_t x, std::int64_t y) const {
  return x >= left_ && y >= top_ && x < left_ + std::int64_t{hcells_} * cellwidth_ &&
         y < top_ + std::int64_t{vcells_} * cellheight_;
}

bool CGrid::findPath(std::int64_t xstart, std::int64_t ystart, std::int64_t xgoal, std::int64_t ygoal,
                     bool diagonal, std::vector<format::PathPoint>& points) {
  if (!onGrid(xstart, ystart) || !onGrid(xgoal, ygoal)) return false;
  const std::int64_t sx = (xstart - left_) / cellwidth_, sy = (ystart - top_) / cellheight_;
  const std::int64_t gx = (xgoal - left_) / cellwidth_, gy = (ygoal - top_) / cellheight_;
  // This fails before anything is marked, so the grid and points stay untouched.
  if (blocked(sx, sy) || blocked(gx, gy)) return false;
  struct Cell {
    std::int64_t x, y;
  };
  std::vector<Cell> queue{{sx, sy}};
  // The start gets mark 1, and each queued cell gets its parent's mark plus one.
  at(sx, sy) = 1;
  bool found = false;
  // The queue only grows, with head as its front, so it ends up listing every marked cell.
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const auto [cx, cy] = queue[head];
    if (cx == gx && cy == gy) {
      found = true;
      break;
    }
    const std::int32_t v = cell(cx, cy) + 1;
    // Cells outside the grid read as blocked and marked cells as taken, so each cell is queued at
    // most once.
    const auto open = [&](std::int64_t x, std::int64_t y) { return cell(x, y) == 0; };
    // Which neighbours are free is decided before any of them is marked.
    const bool l = open(cx - 1, cy), r = open(cx + 1, cy), u = open(cx, cy - 1), d = open(cx, cy + 1);
    const bool ld = open(cx - 1, cy + 1), lu = open(cx - 1, cy - 1), rd = open(cx + 1, cy + 1),
               ru = open(cx + 1, cy - 1);
    const auto visit = [&](bool free, std::int64_t x, std::int64_t y) {
      if (!free) return;
      at(x, y) = v;
      queue.push_back({x, y});
    };
    visit(l, cx - 1, cy);
    visit(r, cx + 1, cy);
    visit(u, cx, cy - 1);
    visit(d, cx, cy + 1);
    if (diagonal) {
      // A diagonal step needs both orthogonal cells beside it free, so a path never cuts a blocked
      // corner; a neighbour that is already marked also rules the diagonal out.
      visit(ld && l && d, cx - 1, cy + 1);
      visit(lu && l && u, cx - 1, cy - 1);
      visit(rd && r && d, cx + 1, cy + 1);
      visit(ru && r && u, cx + 1, cy - 1);
    }
  }
  if (found) {
    points.clear();
    points.push_back({double(xgoal), double(ygoal), 100});
    std::int64_t cx = gx, cy = gy;
    // Back from the goal along marks that fall by one; the tries go in this fixed order.
    const Cell orthogonal[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const Cell diagonals[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    while (cx != sx || cy != sy) {
      const std::int32_t wanted = cell(cx, cy) - 1;
      const auto step = [&](const Cell& o) {
        // A wanted value below 1 would match free or blocked cells, so no step is taken then.
        if (wanted < 1 || cell(cx + o.x, cy + o.y) != wanted) return false;
        cx += o.x, cy += o.y;
        return true;
      };
      const bool moved = std::any_of(std::begin(orthogonal), std::end(orthogonal), step) ||
                         (diagonal && std::any_of(std::begin(diagonals), std::end(diagonals), step));
      if (!moved) break;
      // The start cell gets no centre because the exact start is added after the loop; with left 0
      // and cell width 32, column 2 has centre x 80.
      if (cx != sx || cy != sy)
        points.push_back({double(left_ + cx * cellwidth_ + cellwidth_ / 2),
                          double(top_ + cy * cellheight_ + cellheight_ / 2), 100});
    }
    points.push_back({double(xstart), double(ystart), 100});
    // Points were gathered goal first; when start and goal share a cell, the path is just the
    // start, then the goal.
    std::reverse(points.begin(), points.end());
  }
  for (const Cell& c : queue) at(c.x, c.y) = 0;  // the marked cells are exactly those queued
  return found;
}

}  // namespace tessaly::motion
