#include "builder/SpriteMasks.h"

#include <algorithm>
#include <cmath>

namespace tessaly::builder {

namespace {

using format::ImageRecord;
using format::MaskRecord;

std::uint8_t alphaAt(const ImageRecord& image, std::int32_t x, std::int32_t y) {
  return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

void setBit(MaskRecord& m, std::int32_t x, std::int32_t y, bool value) {
  m.bits[static_cast<std::size_t>(y) * m.width + x] = value;
}

// Whether (x, y) lies in the shape drawn over the box; shape 0 is decided by the pixels instead.
bool inShape(std::int32_t shape, const MaskRecord& box, std::int32_t x, std::int32_t y) {
  if (shape == 1) return true;
  const double cx = (box.left + box.right) / 2.0, rx = cx - box.left + 0.5;
  const double cy = (box.top + box.bottom) / 2.0, ry = cy - box.top + 0.5;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return shape == 2 ? dx * dx + dy * dy < 1 : std::abs(dx) + std::abs(dy) < 1;
}

MaskRecord buildOne(const ImageRecord& image, const MaskSettings& s) {
  MaskRecord m;
  m.width = image.width;
  m.height = image.height;
  const std::int32_t w = image.width, h = image.height;
  const bool hasPixels = w > 0 && h > 0;
  if (hasPixels) m.bits.assign(static_cast<std::size_t>(w) * h, false);
  if (s.boxMode == 1) {
    m.left = 0, m.top = 0, m.right = w - 1, m.bottom = h - 1;
  } else if (s.boxMode == 2) {
    m.left = std::max(s.left, 0), m.top = std::max(s.top, 0);
    m.right = std::min(s.right, w - 1), m.bottom = std::min(s.bottom, h - 1);
  } else {
    // Scanning from an inverted box, so a fully transparent image keeps it.
    m.left = w - 1, m.top = h - 1, m.right = 0, m.bottom = 0;
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x)
        if (alphaAt(image, x, y) > s.tolerance) {
          m.left = std::min(m.left, x), m.right = std::max(m.right, x);
          m.top = std::min(m.top, y), m.bottom = std::max(m.bottom, y);
        }
  }
  if (!hasPixels) return m;
  for (std::int32_t y = std::max(m.top, 0); y <= std::min(m.bottom, h - 1); ++y)
    for (std::int32_t x = std::max(m.left, 0); x <= std::min(m.right, w - 1); ++x)
      setBit(m, x, y, s.shape == 0 ? alphaAt(image, x, y) > s.tolerance : inShape(s.shape, m, x, y));
  return m;
}

void mergeInto(MaskRecord& single, const MaskRecord& other, std::int32_t shape) {
  single.left = std::min(single.left, other.left), single.top = std::min(single.top, other.top);
  single.right = std::max(single.right, other.right), single.bottom = std::max(single.bottom, other.bottom);
  if (single.bits.empty()) return;
  if (shape == 0) {
    const std::int32_t w = std::min(single.width, other.width), h = std::min(single.height, other.height);
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x)
        if (other.bits[static_cast<std::size_t>(y) * other.width + x]) setBit(single, x, y, true);
    return;
  }
  // Redrawn over the union box; bits outside the shape keep their value. Clamped to the mask,
  // which the union of boxes of equally sized images never leaves anyway.
  for (std::int32_t y = std::max(single.top, 0); y <= std::min(single.bottom, single.height - 1); ++y)
    for (std::int32_t x = std::max(single.left, 0); x <= std::min(single.right, single.width - 1); ++x)
      if (inShape(shape, single, x, y)) setBit(single, x, y, true);
}

}  // namespace

std::vector<MaskRecord> buildMasks(const std::vector<ImageRecord>& images, bool separate, const MaskSettings& settings) {
  std::vector<MaskRecord> masks;
  if (images.empty()) return masks;
  if (separate) {
    for (const ImageRecord& image : images) masks.push_back(buildOne(image, settings));
    return masks;
  }
  masks.push_back(buildOne(images[0], settings));
  for (std::size_t i = 1; i < images.size(); ++i) mergeInto(masks[0], buildOne(images[i], settings), settings.shape);
  return masks;
}

}  // namespace tessaly::builder
