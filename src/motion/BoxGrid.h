#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "motion/CSprite.h"

namespace tessaly::world {
class CInstance;
}

namespace tessaly::motion {

// The boxes of one list of instances in cells of a uniform grid, by list position, so that the
// collision phase tests an instance only against the positions whose boxes can overlap its own
// instead of against the whole list. It is told of every box change while it is in use, so what
// it gives stays exact while events move instances around; instances appended to the list after
// it was built are not in it.
class BoxGrid {
 public:
  void build(std::span<world::CInstance* const> list);
  std::size_t size() const { return built_; }
  // The positions from `from` on (below size()) whose boxes overlap `box`, ascending.
  void overlapping(const Box& box, std::size_t from, std::vector<std::uint32_t>& out) const;
  // Moves the entry of `instance` (an element of `list`) from the cells of its old box to those
  // of its new one; an instance the grid does not hold is ignored.
  void moved(std::span<world::CInstance* const> list, const world::CInstance& instance, const Box& before,
             const Box& after);

 private:
  struct Cells {
    std::int64_t x0, y0, x1, y1;
    std::int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    bool operator==(const Cells&) const = default;
  };
  Cells cellsOf(const Box& box) const;
  bool large(const Cells& cells) const;
  void insert(const Box& box, std::uint32_t position);
  static std::uint64_t key(std::int64_t cx, std::int64_t cy);

  std::int32_t cellShift_ = 6;  // cells of 2^cellShift_ pixels
  std::size_t built_ = 0;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> large_;  // boxes covering too many cells: candidates everywhere
};

}  // namespace tessaly::motion
