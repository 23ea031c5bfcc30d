#include "graphics/Gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "graphics/Colour.h"

// Every kind is the image filled with colour 1 and then a sequence of 1-pixel lines (which
// include their start and exclude their end), filled rectangles, ellipses or circles drawn over
// it, each later shape covering the earlier ones. The nested kinds are computed per pixel as "the
// last shape drawn that holds it", which gives the same image without drawing every shape.
namespace tessaly::graphics {

namespace {

double ratio(std::int64_t i, std::int64_t n) {
  return n > 0 ? static_cast<double>(i) / static_cast<double>(n) : 0.0;
}

// (1 - t) a + t b per channel of two game colours, each rounded to nearest, as an opaque pixel.
std::uint32_t blend(std::int64_t a, std::int64_t b, double t) {
  std::int64_t game = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double ca = static_cast<double>((a >> shift) & 0xFF), cb = static_cast<double>((b >> shift) & 0xFF);
    game |= static_cast<std::int64_t>(std::nearbyint((1 - t) * ca + t * cb)) << shift;
  }
  return deviceColour(game, 1.0);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t d) {  // d > 0
  return a / d - (a % d != 0 && a < 0 ? 1 : 0);
}

// The pixels of the line from (x0, y0) to (x1, y1) without its end point: one per step along the
// longer axis, the other coordinate rounded half up.
template <class Plot>
void forLinePixels(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Plot plot) {
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
  if (adx >= ady) {
    for (std::int64_t s = 0; s < adx; ++s)
      plot(x0 + (dx > 0 ? s : -s), y0 + floorDiv(2 * s * dy + adx, 2 * adx));
  } else {
    for (std::int64_t s = 0; s < ady; ++s)
      plot(x0 + floorDiv(2 * s * dx + ady, 2 * ady), y0 + (dy > 0 ? s : -s));
  }
}

// The largest k in [0, last] for which `holds` is true, for shapes that shrink as k grows; -1
// when none holds.
template <class Holds>
std::int64_t lastHolding(std::int64_t last, Holds holds) {
  if (!holds(0)) return -1;
  std::int64_t lo = 0, hi = last;
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo + 1) / 2;
    if (holds(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// The image being drawn: colour 1 blended towards colour 2 by weight t.
struct Canvas {
  void column(std::int64_t x, double t) {
    for (std::int32_t y = 0; y < h; ++y) put(x, y, t);
  }
  void row(std::int64_t y, double t) {
    for (std::int32_t x = 0; x < w; ++x) put(x, y, t);
  }
  void put(std::int64_t x, std::int64_t y, double t) {
    if (x >= 0 && x < w && y >= 0 && y < h)
      setPixel(image, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), blend(colour1, colour2, t));
  }
  // The weight of each pixel from its position; a negative weight leaves colour 1.
  template <class Weight>
  void perPixel(Weight weight) {
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x)
        if (const double t = weight(x, y); t >= 0) put(x, y, t);
  }

  TBitmap32& image;
  std::int64_t colour1, colour2;
  std::int32_t w, h;
};

// Kinds 6 and 7: the line from (0, yStart) to (w, yEnd) moved down by i and up by i for
// i = 0 .. h, in that order, in mix(i / h). The lines are vertical translates of one line, so a
// pixel is covered by the shifts y - y0 for the rows y0 that line has in its column, and the last
// one drawn is the largest (both directions of one size have the same colour).
void diagonals(Canvas& canvas, std::int64_t yStart, std::int64_t yEnd) {
  const std::int64_t w = canvas.w, h = canvas.h;
  std::vector<std::pair<std::int64_t, std::int64_t>> runs(
      static_cast<std::size_t>(w),
      {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()});
  forLinePixels(0, yStart, w, yEnd, [&](std::int64_t x, std::int64_t y) {
    if (x < 0 || x >= w) return;
    auto& [top, bottom] = runs[static_cast<std::size_t>(x)];
    top = std::min(top, y), bottom = std::max(bottom, y);
  });
  canvas.perPixel([&](std::int32_t x, std::int32_t y) {
    const auto [top, bottom] = runs[static_cast<std::size_t>(x)];
    if (top > bottom) return -1.0;
    const std::int64_t lo = std::max(y - bottom, -h), hi = std::min(y - top, h);
    if (lo > hi) return -1.0;
    const std::int64_t shift = std::abs(lo) >= std::abs(hi) ? std::abs(lo) : std::abs(hi);
    return ratio(shift, h);
  });
}

// Kinds 8 to 11: filled circles of radius R = min(w, h) down to 1 around the corner (cx, cy),
// radius r in colour 2 blended towards colour 1 by r / R. The last circle drawn over a pixel is
// the smallest that holds its centre.
void cornerCircles(Canvas& canvas, std::int64_t cx, std::int64_t cy) {
  const std::int64_t big = std::min(canvas.w, canvas.h);
  canvas.perPixel([&](std::int32_t x, std::int32_t y) {
    // Doubled coordinates keep the pixel centre (x + 0.5, y + 0.5) in integers.
    const std::int64_t dx = 2 * x + 1 - 2 * cx, dy = 2 * y + 1 - 2 * cy;
    const std::int64_t d2 = dx * dx + dy * dy;
    auto r = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(d2)) / 2));
    while (4 * r * r < d2) ++r;
    while (r > 1 && 4 * (r - 1) * (r - 1) >= d2) --r;
    r = std::max<std::int64_t>(r, 1);
    return r > big ? -1.0 : 1.0 - ratio(r, big);
  });
}

}  // namespace

TBitmap32 gradientImage(std::int32_t w, std::int32_t h, std::int64_t colour1, std::int64_t colour2,
                        std::int32_t kind) {
  w = std::max(w, 1), h = std::max(h, 1);
  TBitmap32 image = filledImage(w, h, deviceColour(colour1, 1.0));
  if (image.width == 0) return image;
  Canvas canvas{image, colour1, colour2, w, h};
  const std::int64_t b = std::min(w, h) / 2;
  switch (kind) {
    case 0:
      for (std::int32_t x = 0; x < w; ++x) canvas.column(x, ratio(x, w));
      break;
    case 1:
      for (std::int32_t y = 0; y < h; ++y) canvas.row(y, ratio(y, h));
      break;
    case 2:
      canvas.perPixel([&](std::int64_t x, std::int64_t y) {
        return ratio(std::min({x, y, w - 1 - x, h - 1 - y, b}), b);
      });
      break;
    case 3:
      // Ellipse f is inscribed in the box [f, w - f) x [f, h - f); a pixel belongs to it when its
      // centre lies inside or on the ellipse.
      canvas.perPixel([&](std::int64_t x, std::int64_t y) {
        const std::int64_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
        const std::int64_t f = lastHolding(b, [&](std::int64_t k) {
          const std::int64_t a = w - 2 * k, c = h - 2 * k;
          return a > 0 && c > 0 && dx * dx * c * c + dy * dy * a * a <= a * a * c * c;
        });
        return f < 0 ? -1.0 : ratio(f, b);
      });
      break;
    case 4:
      for (std::int64_t i = 0, c = w / 2; i <= c; ++i)
        canvas.column(i, ratio(i, c)), canvas.column(w - i, ratio(i, c));
      break;
    case 5:
      for (std::int64_t i = 0, d = h / 2; i <= d; ++i)
        canvas.row(i, ratio(i, d)), canvas.row(h - i, ratio(i, d));
      break;
    case 6:
      diagonals(canvas, 0, h);
      break;
    case 7:
      diagonals(canvas, h, 0);
      break;
    case 8:
    case 9:
    case 10:
    case 11:
      cornerCircles(canvas, kind == 9 || kind == 11 ? w : 0, kind >= 10 ? h : 0);
      break;
    default:
      break;
  }
  return image;
}

}  // namespace tessaly::graphics
