#include "motion/BoxGrid.h"

#include <algorithm>

#include "world/CInstance.h"

namespace tessaly::motion {

namespace {

// A box over more cells than this is kept apart and offered as a candidate everywhere.
constexpr std::int64_t kMostCells = 64;

Box boxOf(const world::CInstance& i) {
  return {i.bbox_left, i.bbox_top, i.bbox_right, i.bbox_bottom};
}

// Removes the first entry at which `holds` is true; false when there is none.
template <class Holds>
bool removeWhere(std::vector<std::uint32_t>& entries, Holds&& holds, std::uint32_t& removed) {
  const auto it = std::find_if(entries.begin(), entries.end(), holds);
  if (it == entries.end()) return false;
  removed = *it;
  *it = entries.back();
  entries.pop_back();
  return true;
}

}  // namespace

std::uint64_t BoxGrid::key(std::int64_t cx, std::int64_t cy) {
  return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

BoxGrid::Cells BoxGrid::cellsOf(const Box& b) const {
  return {std::int64_t{b.left} >> cellShift_, std::int64_t{b.top} >> cellShift_,
          std::int64_t{b.right} >> cellShift_, std::int64_t{b.bottom} >> cellShift_};
}

bool BoxGrid::large(const Cells& cells) const {
  return cells.count() > kMostCells;
}

void BoxGrid::insert(const Box& box, std::uint32_t position) {
  const Cells c = cellsOf(box);
  if (large(c)) return large_.push_back(position);
  for (std::int64_t cx = c.x0; cx <= c.x1; ++cx)
    for (std::int64_t cy = c.y0; cy <= c.y1; ++cy) cells_[key(cx, cy)].push_back(position);
}

void BoxGrid::build(std::span<world::CInstance* const> list) {
  cells_.clear();
  large_.clear();
  built_ = list.size();
  // Cells about twice the usual box keep each box in a few cells and each cell short.
  double total = 0;
  std::size_t counted = 0;
  for (const world::CInstance* i : list) {
    const double extent =
        std::max(double(i->bbox_right) - i->bbox_left, double(i->bbox_bottom) - i->bbox_top) + 1;
    if (extent > 0 && extent < 4096) total += extent, ++counted;
  }
  const double typical = counted ? total / double(counted) : 32;
  cellShift_ = 4;
  while (cellShift_ < 10 && double(1 << cellShift_) < 2 * typical) ++cellShift_;
  for (std::size_t p = 0; p < list.size(); ++p) insert(boxOf(*list[p]), static_cast<std::uint32_t>(p));
}

void BoxGrid::overlapping(const Box& box, std::size_t from, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (from >= built_) return;
  const Cells c = cellsOf(box);
  if (large(c)) {
    for (std::size_t p = from; p < built_; ++p) out.push_back(static_cast<std::uint32_t>(p));
    return;
  }
  const auto take = [&](const std::vector<std::uint32_t>& entries) {
    for (std::uint32_t p : entries)
      if (p >= from) out.push_back(p);
  };
  take(large_);
  for (std::int64_t cx = c.x0; cx <= c.x1; ++cx)
    for (std::int64_t cy = c.y0; cy <= c.y1; ++cy)
      if (const auto it = cells_.find(key(cx, cy)); it != cells_.end()) take(it->second);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void BoxGrid::moved(std::span<world::CInstance* const> list, const world::CInstance& instance,
                    const Box& before, const Box& after) {
  const Cells from = cellsOf(before);
  if (from == cellsOf(after)) return;
  const auto holds = [&](std::uint32_t p) { return p < list.size() && list[p] == &instance; };
  std::uint32_t position = 0;
  bool found = false;
  if (large(from)) {
    found = removeWhere(large_, holds, position);
  } else {
    for (std::int64_t cx = from.x0; cx <= from.x1; ++cx)
      for (std::int64_t cy = from.y0; cy <= from.y1; ++cy)
        if (const auto it = cells_.find(key(cx, cy)); it != cells_.end())
          found = removeWhere(it->second, holds, position) || found;
  }
  if (found) insert(after, position);
}

}  // namespace tessaly::motion
