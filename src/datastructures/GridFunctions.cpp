/*
 * Binds the ds_grid_ script functions to CDS_Grid methods. Each handler looks up the grid named by
 * the first argument through Grids::find, which reports an unknown id, and then does nothing more,
 * leaving the result as it came. Templates over the cell operation, the shape, the statistic and
 * the search let one body serve set, add and multiply, regions and disks, four statistics and
 * three searches; the table at the end picks each instantiation and its argument count. Creation
 * and resizing check the size first and turn an allocation failure into the same reported error.
 */
#include <new>
#include <optional>
#include <type_traits>

#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"

namespace tessaly::datastructures {

namespace {

using Grids = KindFunctions<CDS_Grid, &DataStructures::grids>;

// Our own text: a size the game could never have been given memory for has no message of its own.
constexpr std::string_view kGridTooLarge = "Grid size is too large.";

struct GridSize {
  std::int32_t width, height;
};

// Negative sizes count as 0. A size over the cell limit is reported and gives nothing.
std::optional<GridSize> gridSize(script::Call& call, const script::RValue& w, const script::RValue& h) {
  // Clamping to 0 happens before the limit check, so width -5 and height 3 ask for a 0 by 3 grid.
  const std::int64_t width = std::max<std::int64_t>(int64Of(w), 0),
                     height = std::max<std::int64_t>(int64Of(h), 0);
  if (!CDS_Grid::sizeAllowed(width, height)) {
    script::ReportActionError(call.rt, kGridTooLarge, false);
    return std::nullopt;
  }
  return GridSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

void create(script::Call& call, script::RValue& result) {
  const std::optional<GridSize> size = gridSize(call, call.args[0], call.args[1]);
  // -1 is set before anything can fail, so a rejected size or failed allocation gives -1 instead
  // of an id.
  result.setReal(-1.0);
  if (!size) return;
  try {
    result.setReal(Grids::table(call).create(size->width, size->height));
  } catch (const std::bad_alloc&) {
    script::ReportActionError(call.rt, kGridTooLarge, false);
  }
}

void resize(script::Call& call, script::RValue&) {
  // The grid is looked up before the size is read, so a bad id is reported and the size is then
  // neither checked nor reported.
  CDS_Grid* g = Grids::find(call);
  if (!g) return;
  const std::optional<GridSize> size = gridSize(call, call.args[1], call.args[2]);
  if (!size) return;
  try {
    g->resize(size->width, size->height);
  } catch (const std::bad_alloc&) {
    script::ReportActionError(call.rt, kGridTooLarge, false);
  }
}

void width(script::Call& call, script::RValue& result) {
  if (const CDS_Grid* g = Grids::find(call)) result.setReal(g->width());
}
void height(script::Call& call, script::RValue& result) {
  if (const CDS_Grid* g = Grids::find(call)) result.setReal(g->height());
}
void clear(script::Call& call, script::RValue&) {
  // Every cell gets the second argument, kept as only its real or only its string.
  if (CDS_Grid* g = Grids::find(call)) g->fill(valueArg(call.args[1]));
}
void get(script::Call& call, script::RValue& result) {
  // Both coordinates pass through coordArg's clamp; what comes back outside the grid is decided by
  // CDS_Grid::get.
  if (const CDS_Grid* g = Grids::find(call)) result = g->get(coordArg(call.args[1]), coordArg(call.args[2]));
}
void shuffle(script::Call& call, script::RValue&) {
  if (CDS_Grid* g = Grids::find(call)) g->shuffle(call.rt.random);
}

// The shape arguments follow the id: x1, y1, x2, y2 for a region, xm, ym, r for a disk.
template <class Shape>
constexpr int kShapeArgs = std::is_same_v<Shape, Region> ? 4 : 3;

template <class Shape>
Shape shapeArgs(const script::RValue* a) {
  // Region corners become clamped integers, while a disk's centre and radius stay reals, so a disk
  // can be centred between cells.
  if constexpr (std::is_same_v<Shape, Region>)
    return Region{coordArg(a[1]), coordArg(a[2]), coordArg(a[3]), coordArg(a[4])};
  else
    return Disk{realOf(a[1]), realOf(a[2]), realOf(a[3])};
}

template <CellOp op>
void cellOp(script::Call& call, script::RValue&) {
  if (CDS_Grid* g = Grids::find(call))
    g->applyCell<op>(coordArg(call.args[1]), coordArg(call.args[2]), valueArg(call.args[3]));
}

// The value sits right after the shape, at index 1 + kShapeArgs: 5 for a region and 4 for a disk,
// which is why the table gives these 6 and 5 arguments.
template <CellOp op, class Shape>
void shapeOp(script::Call& call, script::RValue&) {
  if (CDS_Grid* g = Grids::find(call))
    g->apply<op>(shapeArgs<Shape>(call.args), valueArg(call.args[1 + kShapeArgs<Shape>]));
}

template <CellOp op>
void gridOp(script::Call& call, script::RValue&) {
  CDS_Grid* g = Grids::find(call);
  if (!g) return;
  // The source is looked up only once the target is found, so with two bad ids only one error is
  // reported.
  const CDS_Grid* source = Grids::find(call, call.args[1]);
  if (!source) return;
  const script::RValue* a = call.args;
  // The arguments are target id, source id, the source region's x1, y1, x2, y2, then the x and y
  // in the target where that region lands.
  g->applyGrid<op>(*source, Region{coordArg(a[2]), coordArg(a[3]), coordArg(a[4]), coordArg(a[5])},
                   coordArg(a[6]), coordArg(a[7]));
}

enum class Statistic { Sum, Max, Min, Mean };

template <Statistic stat, class Shape>
void shapeStatistic(script::Call& call, script::RValue& result) {
  const CDS_Grid* g = Grids::find(call);
  if (!g) return;
  // summarize gathers all four figures in one pass, and the template argument only picks which of
  // them becomes the result.
  const RealSummary s = g->summarize(shapeArgs<Shape>(call.args));
  if constexpr (stat == Statistic::Sum)
    result.setReal(s.sum);
  else if constexpr (stat == Statistic::Max)
    result.setReal(s.max);
  else if constexpr (stat == Statistic::Min)
    result.setReal(s.min);
  else
    result.setReal(s.mean());
}

enum class Search { Exists, X, Y };

template <Search search, class Shape>
void shapeSearch(script::Call& call, script::RValue& result) {
  const CDS_Grid* g = Grids::find(call);
  if (!g) return;
  // The searched value is passed as given, not through valueArg, since it is only compared and
  // never stored.
  const std::optional<CellPosition> at =
      g->find(shapeArgs<Shape>(call.args), call.args[1 + kShapeArgs<Shape>], precisionOf(call));
  if (!at) return;  // every search gives 0 when nothing matches
  if constexpr (search == Search::Exists)
    result.setReal(1.0);
  else if constexpr (search == Search::X)
    result.setReal(static_cast<double>(at->x));
  else
    result.setReal(static_cast<double>(at->y));
}

using enum CellOp;
using enum Statistic;
using enum Search;

// Each count is the number of script arguments; e.g. a region statistic takes the id plus four
// corners, 5, and its disk form takes the id plus centre and radius, 4.
constexpr script::FunctionSpec kFunctions[] = {
    {"ds_grid_create", create, 2},
    {"ds_grid_destroy", Grids::destroy, 1},
    {"ds_grid_copy", Grids::copy, 2},
    {"ds_grid_resize", resize, 3},
    {"ds_grid_width", width, 1},
    {"ds_grid_height", height, 1},
    {"ds_grid_clear", clear, 2},
    {"ds_grid_set", cellOp<Set>, 4},
    {"ds_grid_add", cellOp<Add>, 4},
    {"ds_grid_multiply", cellOp<Multiply>, 4},
    {"ds_grid_set_region", shapeOp<Set, Region>, 6},
    {"ds_grid_add_region", shapeOp<Add, Region>, 6},
    {"ds_grid_multiply_region", shapeOp<Multiply, Region>, 6},
    {"ds_grid_set_disk", shapeOp<Set, Disk>, 5},
    {"ds_grid_add_disk", shapeOp<Add, Disk>, 5},
    {"ds_grid_multiply_disk", shapeOp<Multiply, Disk>, 5},
    {"ds_grid_set_grid_region", gridOp<Set>, 8},
    {"ds_grid_add_grid_region", gridOp<Add>, 8},
    {"ds_grid_multiply_grid_region", gridOp<Multiply>, 8},
    {"ds_grid_get", get, 3},
    {"ds_grid_get_sum", shapeStatistic<Sum, Region>, 5},
    {"ds_grid_get_max", shapeStatistic<Max, Region>, 5},
    {"ds_grid_get_min", shapeStatistic<Min, Region>, 5},
    {"ds_grid_get_mean", shapeStatistic<Mean, Region>, 5},
    {"ds_grid_get_disk_sum", shapeStatistic<Sum, Disk>, 4},
    {"ds_grid_get_disk_max", shapeStatistic<Max, Disk>, 4},
    {"ds_grid_get_disk_min", shapeStatistic<Min, Disk>, 4},
    {"ds_grid_get_disk_mean", shapeStatistic<Mean, Disk>, 4},
    {"ds_grid_value_exists", shapeSearch<Exists, Region>, 6},
    {"ds_grid_value_x", shapeSearch<X, Region>, 6},
    {"ds_grid_value_y", shapeSearch<Y, Region>, 6},
    {"ds_grid_value_disk_exists", shapeSearch<Exists, Disk>, 5},
    {"ds_grid_value_disk_x", shapeSearch<X, Disk>, 5},
    {"ds_grid_value_disk_y", shapeSearch<Y, Disk>, 5},
    {"ds_grid_shuffle", shuffle, 1},
    {"ds_grid_write", Grids::write, 1},
    {"ds_grid_read", Grids::read, 2},
};

}  // namespace

std::span<const script::FunctionSpec> gridFunctions() {
  return kFunctions;
}

}  // namespace tessaly::datastructures
