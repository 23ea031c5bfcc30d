#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/CStream.h"
#include "base/RandomGenerator.h"
#include "datastructures/ValueCompare.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

enum class CellOp { Set, Add, Multiply };

// A rectangle of cells by its corners in any order (clipped to the grid when used).
struct Region {
  std::int64_t x1, y1, x2, y2;
};
// The cells whose centres lie within r of (xm, ym).
struct Disk {
  double xm, ym, r;
};

// What the region and disk queries report about the real cells they cover; the extremes start
// at +-100000000, which is what a range without real cells gives.
struct RealSummary {
  double sum = 0.0;
  std::int64_t count = 0;
  double max = -100000000.0;
  double min = 100000000.0;
  double mean() const { return count > 0 ? sum / static_cast<double>(count) : 0.0; }
};

struct CellPosition {
  std::int64_t x, y;
};

// Two reals add and multiply; two strings concatenate on add; a mixed add takes the new value
// and a multiply with a string changes nothing.
template <CellOp op>
inline void combineCell(script::RValue& cell, const script::RValue& value) {
  if constexpr (op == CellOp::Set) {
    cell = value;
  } else if constexpr (op == CellOp::Add) {
    if (cell.kind != value.kind)
      cell = value;
    else if (cell.isReal())
      cell.real += value.real;
    else
      cell.str = script::RString::concat(cell.str.view(), value.str.view());
  } else {
    if (cell.isReal() && value.isReal()) cell.real *= value.real;
  }
}

// A width x height field of values, one column of height cells after another; new cells are
// real 0.
class CDS_Grid {
 public:
  static constexpr std::int32_t kTextKind = 601;
  // The largest grid a game may create or resize to: 16M cells (about 400 MB). Far beyond what
  // games of this kind use, and it turns a mistyped size into an error instead of an
  // out-of-memory end of the process.
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 24;
  static bool sizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= INT32_MAX && height <= INT32_MAX &&
           (width == 0 || height <= kMaxCells / width);
  }

  CDS_Grid() = default;
  CDS_Grid(std::int32_t width, std::int32_t height);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  void resize(std::int32_t width, std::int32_t height);  // keeps the cells inside both sizes
  void fill(const script::RValue& value) { std::fill(cells_.begin(), cells_.end(), value); }

  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
  }
  script::RValue get(std::int64_t x, std::int64_t y) const {
    return contains(x, y) ? cell(x, y) : script::RValue();
  }

  template <CellOp op>
  void applyCell(std::int64_t x, std::int64_t y, const script::RValue& value) {
    if (contains(x, y)) combineCell<op>(cell(x, y), value);
  }
  template <CellOp op, class Shape>
  void apply(const Shape& shape, const script::RValue& value) {
    visit(*this, shape, [&](script::RValue& c, std::int64_t, std::int64_t) {
      combineCell<op>(c, value);
      return true;
    });
  }
  // Combines the source's cells of `area` into this grid from (xpos, ypos); `source` may be this
  // grid itself.
  template <CellOp op>
  void applyGrid(const CDS_Grid& source, const Region& area, std::int64_t xpos, std::int64_t ypos);

  template <class Shape>
  RealSummary summarize(const Shape& shape) const;
  // The first cell equal to `value`, x ascending and within a column y ascending.
  template <class Shape>
  std::optional<CellPosition> find(const Shape& shape, const script::RValue& value, double precision) const;

  void shuffle(base::RandomGenerator& random);

  void write(base::CStream& s) const;
  bool read(base::CStream& s);

 private:
  struct Bounds {
    std::int64_t x1, y1, x2, y2;
    bool empty() const { return x1 > x2 || y1 > y2; }
  };
  Bounds bounds(const Region& r) const;
  Bounds bounds(const Disk& d) const;
  static bool covers(const Region&, std::int64_t, std::int64_t) { return true; }
  static bool covers(const Disk& d, std::int64_t x, std::int64_t y) {
    const double dx = static_cast<double>(x) - d.xm, dy = static_cast<double>(y) - d.ym;
    return d.r * d.r >= dx * dx + dy * dy;
  }
  // Calls f(cell, x, y) for each covered cell of `grid` (this grid, const or not), x ascending
  // and y ascending within a column, until f gives false.
  template <class Self, class Shape, class F>
  static void visit(Self& grid, const Shape& shape, F&& f);

  script::RValue& cell(std::int64_t x, std::int64_t y) {
    return cells_[static_cast<std::size_t>(x * height_ + y)];
  }
  const script::RValue& cell(std::int64_t x, std::int64_t y) const {
    return cells_[static_cast<std::size_t>(x * height_ + y)];
  }

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<script::RValue> cells_;  // cells_[x * height + y]
};

template <class Self, class Shape, class F>
void CDS_Grid::visit(Self& grid, const Shape& shape, F&& f) {
  const Bounds b = grid.bounds(shape);
  for (std::int64_t x = b.x1; x <= b.x2; ++x)
    for (std::int64_t y = b.y1; y <= b.y2; ++y)
      if (covers(shape, x, y) && !f(grid.cell(x, y), x, y)) return;
}

template <CellOp op>
void CDS_Grid::applyGrid(const CDS_Grid& source, const Region& area, std::int64_t xpos, std::int64_t ypos) {
  Bounds b = source.bounds(area);
  if (xpos < 0) {
    b.x1 -= xpos;
    xpos = 0;
  }
  if (ypos < 0) {
    b.y1 -= ypos;
    ypos = 0;
  }
  b.x2 = std::min(b.x2, b.x1 + (width_ - 1 - xpos));
  b.y2 = std::min(b.y2, b.y1 + (height_ - 1 - ypos));
  if (b.empty()) return;
  // Walk away from the destination so that a copy within one grid reads each source cell
  // before it overwrites it.
  const bool leftward = xpos > b.x1, upward = ypos > b.y1;
  const std::int64_t dx = xpos - b.x1, dy = ypos - b.y1;
  for (std::int64_t i = 0; i <= b.x2 - b.x1; ++i) {
    const std::int64_t x = leftward ? b.x2 - i : b.x1 + i;
    for (std::int64_t j = 0; j <= b.y2 - b.y1; ++j) {
      const std::int64_t y = upward ? b.y2 - j : b.y1 + j;
      combineCell<op>(cell(x + dx, y + dy), source.cell(x, y));
    }
  }
}

template <class Shape>
RealSummary CDS_Grid::summarize(const Shape& shape) const {
  RealSummary s;
  visit(*this, shape, [&](const script::RValue& c, std::int64_t, std::int64_t) {
    if (c.isReal()) {
      s.sum += c.real;
      ++s.count;
      s.max = std::max(s.max, c.real);
      s.min = std::min(s.min, c.real);
    }
    return true;
  });
  return s;
}

template <class Shape>
std::optional<CellPosition> CDS_Grid::find(const Shape& shape, const script::RValue& value,
                                           double precision) const {
  std::optional<CellPosition> at;
  visit(*this, shape, [&](const script::RValue& c, std::int64_t x, std::int64_t y) {
    if (compareValues(c, value, precision) != 0) return true;
    at = CellPosition{x, y};
    return false;
  });
  return at;
}

}  // namespace tessaly::datastructures
