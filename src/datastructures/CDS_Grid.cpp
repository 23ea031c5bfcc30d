/*
 * Implements the grid's resizing, shape clipping, shuffling and text-form save and load. Cells are
 * stored column by column at index x * height + y. The bounds overloads turn a rectangle or a disk
 * into inclusive cell limits clipped to the grid, which the header's visit, summarize and find
 * loops walk.
 */
#include "datastructures/CDS_Grid.h"

#include <utility>

#include "datastructures/TextForm.h"

namespace tessaly::datastructures {

namespace {
// Multiplies in size_t so that two large int32 sizes do not overflow int arithmetic.
std::size_t cellCount(std::int32_t width, std::int32_t height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}
}  // namespace

CDS_Grid::CDS_Grid(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), cells_(cellCount(width, height)) {}

void CDS_Grid::resize(std::int32_t width, std::int32_t height) {
  if (height == height_) {
    // Whole columns are added or dropped at the end: the storage only grows or shrinks.
    cells_.resize(cellCount(width, height));
    width_ = width;
    return;
  }
  // A height change moves every column's start, so cells are copied into new storage; growing 2x3
  // to 2x4 moves cell (1,0) from index 3 to index 4.
  std::vector<script::RValue> cells(cellCount(width, height));
  const std::int64_t keepWidth = std::min(width, width_), keepHeight = std::min(height, height_);
  for (std::int64_t x = 0; x < keepWidth; ++x)
    for (std::int64_t y = 0; y < keepHeight; ++y)
      cells[static_cast<std::size_t>(x * height + y)] = std::move(cell(x, y));
  cells_ = std::move(cells);
  width_ = width;
  height_ = height;
}

CDS_Grid::Bounds CDS_Grid::bounds(const Region& r) const {
  // Corners (5,-2) and (1,9) on a 4x4 grid give x 1..3 and y 0..3; a region wholly outside yields
  // x1 > x2 or y1 > y2, which is empty.
  return {std::max(std::min(r.x1, r.x2), std::int64_t{0}), std::max(std::min(r.y1, r.y2), std::int64_t{0}),
          std::min(std::max(r.x1, r.x2), std::int64_t{width_} - 1),
          std::min(std::max(r.y1, r.y2), std::int64_t{height_} - 1)};
}

CDS_Grid::Bounds CDS_Grid::bounds(const Disk& d) const {
  // Worked out in doubles so that huge or undefined centres and radii clip to nothing instead
  // of overflowing; a NaN makes every comparison below false.
  const double x1 = std::max(std::floor(d.xm - d.r), 0.0), x2 = std::min(std::ceil(d.xm + d.r), width_ - 1.0);
  const double y1 = std::max(std::floor(d.ym - d.r), 0.0),
               y2 = std::min(std::ceil(d.ym + d.r), height_ - 1.0);
  // The bounds {0,0,-1,-1} are empty, so nothing is visited.
  if (!(x1 <= x2 && y1 <= y2)) return {0, 0, -1, -1};
  return {static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y1), static_cast<std::int64_t>(x2),
          static_cast<std::int64_t>(y2)};
}

void CDS_Grid::shuffle(base::RandomGenerator& random) {
  const auto w = static_cast<std::uint32_t>(width_), h = static_cast<std::uint32_t>(height_);
  // Makes eight random pair swaps per cell; with no cells the loop never runs, so nextBelow is not
  // called with zero.
  for (std::uint64_t n = 8ull * w * h; n > 0; --n) {
    const std::uint32_t x1 = random.nextBelow(w), y1 = random.nextBelow(h);
    const std::uint32_t x2 = random.nextBelow(w), y2 = random.nextBelow(h);
    std::swap(cell(x1, y1), cell(x2, y2));
  }
}

void CDS_Grid::write(base::CStream& s) const {
  s.WriteInteger(kTextKind);
  s.WriteInteger(width_);
  s.WriteInteger(height_);
  writeValues(s, cells_);  // column by column, as the cells are stored
}

bool CDS_Grid::read(base::CStream& s) {
  if (s.ReadInteger() != kTextKind) return false;
  width_ = s.ReadInteger();
  height_ = s.ReadInteger();
  // A negative size fails the load; the cell count is then formed in 64 bits.
  if (width_ < 0 || height_ < 0) return false;
  return readValues(s, std::int64_t{width_} * height_, cells_);
}

}  // namespace tessaly::datastructures
