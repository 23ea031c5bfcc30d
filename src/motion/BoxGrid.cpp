/*
 * Indexes the boxes of an instance list by list position in a uniform grid, keying each cell by
 * its two coordinates packed into 64 bits. build sizes the cells from the average box and stores
 * one sorted (cell, position) pair per covered cell. It keeps boxes over too many cells in large_.
 * overlapping reads those pairs with a binary search, plus moved_ and large_. moved adds new
 * entries and leaves the old ones in place, so a position can appear under stale cells but is
 * never lost; the next build clears all of it.
 */
#include "motion/BoxGrid.h"

#include <algorithm>

#include "world/InstanceModel.h"

namespace tessaly::motion {

namespace {

// A box over more cells than this is kept apart and offered as a candidate everywhere.
constexpr std::int64_t kMostCells = 64;

Box boxOf(const script::CInstance& i) { return {i.bbox_left, i.bbox_top, i.bbox_right, i.bbox_bottom}; }

std::uint64_t key(std::int64_t cx, std::int64_t cy) {
  // cy is cast to unsigned 32 bits so a negative row fills only the low word: cx = 1, cy = -1
  // gives 0x1FFFFFFFF.
  return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

}  // namespace

BoxGrid::Cells BoxGrid::cellsOf(const Box& b) const {
  // The arithmetic shift floors, so with cellShift_ 4, x = -1 lands in cell -1 and x = 15 in cell
  // 0.
  return {std::int64_t{b.left} >> cellShift_, std::int64_t{b.top} >> cellShift_, std::int64_t{b.right} >> cellShift_,
          std::int64_t{b.bottom} >> cellShift_};
}

bool BoxGrid::large(const Cells& cells) const { return cells.count() > kMostCells; }

template <class Fn>
void BoxGrid::forCells(const Cells& c, Fn&& fn) {
  for (std::int64_t cx = c.x0; cx <= c.x1; ++cx)
    for (std::int64_t cy = c.y0; cy <= c.y1; ++cy) fn(key(cx, cy));
}

template <class Fn>
bool BoxGrid::forEntries(std::uint64_t k, Fn&& fn) const {
  // (k, 0) sorts before every pair of cell k because positions are unsigned, so this finds that
  // cell's first entry; it relies on entries_ being sorted as build leaves it.
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), std::pair{k, std::uint32_t{0}});
  for (auto it = first; it != entries_.end() && it->first == k; ++it)
    if (fn(it->second)) return true;
  if (moved_.empty()) return false;
  if (const auto it = moved_.find(k); it != moved_.end())
    for (std::uint32_t p : it->second)
      if (fn(p)) return true;
  return false;
}

void BoxGrid::build(std::span<script::CInstance* const> list) {
  entries_.clear();
  moved_.clear();
  large_.clear();
  built_ = list.size();
  // Cells about twice the usual box keep each box in a few cells and each cell short.
  double total = 0;
  std::size_t counted = 0;
  for (const script::CInstance* i : list) {
    // Box bounds are inclusive, hence the +1; inverted boxes and those of 4096 or more stay out of
    // the average.
    const double extent = std::max(double(i->bbox_right) - i->bbox_left, double(i->bbox_bottom) - i->bbox_top) + 1;
    if (extent > 0 && extent < 4096) total += extent, ++counted;
  }
  const double typical = counted ? total / double(counted) : 32;
  cellShift_ = 4;
  while (cellShift_ < 10 && double(1 << cellShift_) < 2 * typical) ++cellShift_;
  for (std::size_t p = 0; p < list.size(); ++p) {
    const auto position = static_cast<std::uint32_t>(p);
    const Cells c = cellsOf(boxOf(*list[p]));
    if (large(c))
      large_.push_back(position);
    else
      forCells(c, [&](std::uint64_t k) { entries_.emplace_back(k, position); });
  }
  std::sort(entries_.begin(), entries_.end());
}

void BoxGrid::overlapping(const Box& box, std::size_t from, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (from >= built_) return;
  const Cells c = cellsOf(box);
  if (large(c)) {
    for (std::size_t p = from; p < built_; ++p) out.push_back(static_cast<std::uint32_t>(p));
    return;
  }
  const auto take = [&](std::uint32_t p) {
    if (p >= from) out.push_back(p);
    return false;
  };
  // take always gives false, so no scan stops early; the sort and unique below drop positions met
  // under several cells, in large_ or in moved_.
  std::for_each(large_.begin(), large_.end(), take);
  forCells(c, [&](std::uint64_t k) { forEntries(k, take); });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void BoxGrid::moved(std::span<script::CInstance* const> list, const script::CInstance& instance, const Box& before,
                    const Box& after) {
  const Cells from = cellsOf(before), to = cellsOf(after);
  if (from == to) return;
  std::uint32_t position = 0;
  const auto holds = [&](std::uint32_t p) {
    position = p;
    return p < list.size() && list[p] == &instance;
  };
  bool found = false;
  if (large(from))
    found = std::any_of(large_.begin(), large_.end(), holds);
  else
    forCells(from, [&](std::uint64_t k) { found = found || forEntries(k, holds); });
  if (!found) return;
  if (large(to))
    large_.push_back(position);
  else
    forCells(to, [&](std::uint64_t k) { moved_[k].push_back(position); });
}

}  // namespace tessaly::motion
