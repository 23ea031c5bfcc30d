#pragma once
#include <cstdint>
#include <vector>

#include "format/PathRecord.h"

namespace tessaly::motion {

// A grid of free and blocked cells over a part of the room, for breadth-first path searches.
class CGrid {
 public:
  // The largest number of cells a grid may have.
  static constexpr std::int64_t kMostCells = std::int64_t{1} << 24;

  // Cell sizes below 1 count as 1 and negative counts as 0; hcells x vcells must not exceed
  // kMostCells.
  CGrid(std::int32_t left, std::int32_t top, std::int32_t hcells, std::int32_t vcells, std::int32_t cellwidth,
        std::int32_t cellheight);

  std::int32_t left() const { return left_; }
  std::int32_t top() const { return top_; }
  std::int32_t hcells() const { return hcells_; }
  std::int32_t vcells() const { return vcells_; }
  std::int32_t cellwidth() const { return cellwidth_; }
  std::int32_t cellheight() const { return cellheight_; }

  bool blocked(std::int64_t cx, std::int64_t cy) const { return cell(cx, cy) == kBlocked; }
  // Nothing for a cell outside the grid.
  void setBlocked(std::int64_t cx, std::int64_t cy, bool blocked);
  void clearAll();

  // The cells a room rectangle covers (corners in any order); empty when it misses the grid.
  struct Cells {
    std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  Cells cellsOf(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) const;
  void setRectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool blocked);

  // A path of free cells from start to goal, as the points of a straight path: the start, the
  // centres of the cells between, the goal. False when there is none; the grid is as before.
  bool findPath(std::int64_t xstart, std::int64_t ystart, std::int64_t xgoal, std::int64_t ygoal,
                bool diagonal, std::vector<format::PathPoint>& points);

 private:
  static constexpr std::int32_t kBlocked = -1;
  bool inside(std::int64_t cx, std::int64_t cy) const {
    return cx >= 0 && cy >= 0 && cx < hcells_ && cy < vcells_;
  }
  std::int32_t cell(std::int64_t cx, std::int64_t cy) const {
    return inside(cx, cy) ? cells_[static_cast<std::size_t>(cy + cx * vcells_)] : kBlocked;
  }
  std::int32_t& at(std::int64_t cx, std::int64_t cy) {
    return cells_[static_cast<std::size_t>(cy + cx * vcells_)];
  }
  bool onGrid(std::int64_t x, std::int64_t y) const;

  std::int32_t left_, top_, hcells_, vcells_, cellwidth_, cellheight_;
  std::vector<std::int32_t> cells_;  // cell (cx, cy) at cy + cx * vcells: 0 free, -1 blocked, above 0 marked
};

}  // namespace tessaly::motion
