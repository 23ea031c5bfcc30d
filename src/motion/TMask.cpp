/*
 * Builds collision masks from image alpha or from a shape inscribed in a box, merges per-image
 * masks into one, and converts masks to and from stored records. TMask keeps its bits column by
 * column, while records store them row by row, so the two conversions reorder the bits.
 */
#include "motion/TMask.h"

#include <algorithm>
#include <cmath>

#include "graphics/TBitmap32.h"

namespace tessaly::motion {

namespace {

bool hasSize(std::int32_t width, std::int32_t height) {
  return width > 0 && height > 0;
}

std::uint8_t alphaAt(const format::ImageRecord& image, std::int32_t x, std::int32_t y) {
  // The caller keeps (x, y) inside a well-formed image, so no bounds check is made here.
  return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Whether (x, y) lies in the shape inscribed in the mask's box; not used for precise masks.
bool inShape(std::int32_t shape, const TMask& box, std::int32_t x, std::int32_t y) {
  if (shape == MaskSettings::Rectangle) return true;
  // The +0.5 makes the radii reach the outer pixel edges. For example, a box from 0 to 9 gives cx
  // = 4.5 and rx = 5, so x = 0 has dx = -0.9 and lies inside.
  const double cx = (box.left + box.right) / 2.0, rx = cx - box.left + 0.5;
  const double cy = (box.top + box.bottom) / 2.0, ry = cy - box.top + 0.5;
  // An inverted box, such as left 9 and right 0, gives a negative radius and no pixel lies inside.
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  // Any shape value other than Ellipse uses the diamond test.
  return shape == MaskSettings::Ellipse ? dx * dx + dy * dy < 1 : std::abs(dx) + std::abs(dy) < 1;
}

}  // namespace

TMask::TMask(std::int32_t width, std::int32_t height) : width(width), height(height) {
  // A zero or negative size leaves bits_ empty, so bit() gives false and set() does nothing.
  if (hasSize(width, height)) bits_.assign(static_cast<std::size_t>(width) * height, false);
}

bool TMask::bit(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || bits_.empty()) return false;
  return bits_[static_cast<std::size_t>(x) * height + y];
}

void TMask::set(std::int32_t x, std::int32_t y, bool value) {
  if (x < 0 || y < 0 || x >= width || y >= height || bits_.empty()) return;
  bits_[static_cast<std::size_t>(x) * height + y] = value;
}

TMask buildMask(const format::ImageRecord& image, const MaskSettings& s) {
  const bool wellFormed = graphics::isWellFormed(image);
  // A malformed image becomes a 0 x 0 mask, so the bit loop below never calls alphaAt on it.
  TMask m(wellFormed ? image.width : 0, wellFormed ? image.height : 0);
  const std::int32_t w = m.width, h = m.height;
  if (s.boxMode == MaskSettings::FullImage) {
    m.left = 0, m.top = 0, m.right = w - 1, m.bottom = h - 1;
  } else if (s.boxMode == MaskSettings::Manual) {
    m.left = std::max(s.left, 0), m.top = std::max(s.top, 0);
    // The manual box is clamped to the image.
    m.right = std::min(s.right, w - 1), m.bottom = std::min(s.bottom, h - 1);
  } else {
    const graphics::Bounds b = wellFormed ? graphics::visibleBounds(image, s.tolerance) : graphics::Bounds{w - 1, h - 1, 0, 0};
    m.left = b.left, m.top = b.top, m.right = b.right, m.bottom = b.bottom;
  }
  // The loops are clamped to both the box and the image, so bits outside the box stay false, and
  // an inverted box sets none.
  for (std::int32_t y = std::max(m.top, 0); y <= std::min(m.bottom, h - 1); ++y)
    for (std::int32_t x = std::max(m.left, 0); x <= std::min(m.right, w - 1); ++x)
      m.set(
          x, y,
          s.shape == MaskSettings::Precise ? alphaAt(image, x, y) > s.tolerance : inShape(s.shape, m, x, y));
  return m;
}

void mergeMask(TMask& single, const TMask& other, std::int32_t shape) {
  // The boxes unite first so that a shape is redrawn over the united box.
  single.left = std::min(single.left, other.left), single.top = std::min(single.top, other.top);
  single.right = std::max(single.right, other.right), single.bottom = std::max(single.bottom, other.bottom);
  if (shape == MaskSettings::Precise) {
    // Precise masks are combined by OR over the size both masks share.
    const std::int32_t w = std::min(single.width, other.width), h = std::min(single.height, other.height);
    for (std::int32_t x = 0; x < w; ++x)
      for (std::int32_t y = 0; y < h; ++y)
        if (other.bit(x, y)) single.set(x, y, true);
    return;
  }
  // Bits outside the redrawn shape keep their value; set() ignores the one column and row past
  // the mask that the inclusive upper limits reach.
  for (std::int32_t x = std::max(single.left, 0); x <= std::min(single.width, single.right); ++x)
    for (std::int32_t y = std::max(single.top, 0); y <= std::min(single.height, single.bottom); ++y)
      if (inShape(shape, single, x, y)) single.set(x, y, true);
}

TMask maskFromRecord(const format::MaskRecord& record) {
  // The bit count must match maskBitCount and be positive; otherwise the mask has no bits but
  // keeps the record's box.
  const bool hasBits = static_cast<std::int64_t>(record.bits.size()) == format::maskBitCount(record) &&
                       format::maskBitCount(record) > 0;
  TMask m(hasBits ? record.width : 0, hasBits ? record.height : 0);
  m.left = record.left, m.top = record.top, m.right = record.right, m.bottom = record.bottom;
  if (hasBits) {
    for (std::int32_t y = 0; y < m.height; ++y)
      for (std::int32_t x = 0; x < m.width; ++x)
        m.set(x, y, record.bits[static_cast<std::size_t>(y) * m.width + x]);
  }
  return m;
}

format::MaskRecord maskToRecord(const TMask& mask) {
  format::MaskRecord r{mask.width, mask.height, mask.left, mask.right, mask.bottom, mask.top, {}};
  // Bits are written row by row, and none for a mask without a size.
  for (std::int32_t y = 0; hasSize(mask.width, mask.height) && y < mask.height; ++y)
    for (std::int32_t x = 0; x < mask.width; ++x) r.bits.push_back(mask.bit(x, y));
  return r;
}

}  // namespace tessaly::motion
