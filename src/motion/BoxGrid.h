#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "motion/CSprite.h"

namespace tessaly::script {
class CInstance;
}

namespace tessaly::motion {

// The boxes of one list of instances in cells of a uniform grid, by list position, so that the
// collision phase tests an instance only against the positions whose boxes can overlap its own
// instead of against the whole list. It is told of every box change while it is in use, so what
// it gives stays a superset of the overlapping positions while events move instances around: a
// moved box is entered again under its new cells and its old entries only give extra candidates.
// Instances appended to the list after it was built are not in it.
class BoxGrid {
 public:
  void build(std::span<script::CInstance* const> list);
  std::size_t size() const { return built_; }
  // The positions from `from` on (below size()) whose boxes overlap `box`, ascending.
  void overlapping(const Box& box, std::size_t from, std::vector<std::uint32_t>& out) const;
  // Enters `instance` (an element of `list`) under the cells of its new box; an instance the
  // grid does not hold is ignored.
  void moved(std::span<script::CInstance* const> list, const script::CInstance& instance, const Box& before,
             const Box& after);

 private:
  struct Cells {
    std::int64_t x0, y0, x1, y1;
    std::int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    bool operator==(const Cells&) const = default;
  };
  Cells cellsOf(const Box& box) const;
  bool large(const Cells& cells) const;
  // Calls fn(key) for every cell of `cells`.
  template <class Fn>
  static void forCells(const Cells& cells, Fn&& fn);
  // Calls fn(position) for every entry under the cell `key`; stops when fn gives true.
  template <class Fn>
  bool forEntries(std::uint64_t key, Fn&& fn) const;

  std::int32_t cellShift_ = 6;  // cells of 2^cellShift_ pixels
  std::size_t built_ = 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> entries_;  // (cell, position), sorted
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> moved_;  // entered again after a move
  std::vector<std::uint32_t> large_;  // boxes covering too many cells: candidates everywhere
};

}  // namespace tessaly::motion
