#pragma once
#include <cstdint>

#include "format/ImageRecord.h"

// The 32-bit images every sprite and background keeps, and the pixel operations on them. A pixel
// word is 0xAARRGGBB, stored as the bytes blue, green, red, alpha; colours are not multiplied by
// alpha. Images made here always hold exactly width x height pixels.
namespace tessaly::graphics {

using TBitmap32 = format::ImageRecord;

// An inclusive rectangle of pixels; inverted (left > right or top > bottom) when empty.
struct Bounds {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const Bounds&) const = default;
};

// Images beyond this many pixels are not made: a game asking for one gets an empty image instead
// of the runner running out of memory.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

inline constexpr std::uint32_t alphaOf(std::uint32_t word) {
  return word >> 24;
}
inline constexpr std::uint32_t colourOf(std::uint32_t word) {
  return word & 0xFFFFFFu;
}

// Sizes are not negative and the pixels match them (a 0 x 5 image has none).
bool isWellFormed(const TBitmap32& image);
// An image the rest of the code may trust: itself when well formed, else the empty image.
TBitmap32 checkedImage(TBitmap32 image);
// A w x h image of transparent black; empty unless both are positive.
TBitmap32 createImage(std::int32_t w, std::int32_t h);
// A w x h image of `word`; empty unless both are positive.
TBitmap32 filledImage(std::int32_t w, std::int32_t h, std::uint32_t word);

std::uint32_t pixel(const TBitmap32& image, std::int32_t x, std::int32_t y);          // 0 outside
void setPixel(TBitmap32& image, std::int32_t x, std::int32_t y, std::uint32_t word);  // nothing outside

// Copies the w x h rectangle of `source` at (sx, sy) to (x, y), clipped to both images; words are
// copied unchanged, alpha included.
void copyRect(TBitmap32& image, std::int32_t x, std::int32_t y, const TBitmap32& source, std::int32_t sx,
              std::int32_t sy, std::int32_t w, std::int32_t h);
// The whole of `source` at (x, y).
void drawImage(TBitmap32& image, std::int32_t x, std::int32_t y, const TBitmap32& source);
// Rescales to w x h with n x n samples per pixel; nothing when a side is not positive or the size
// is already w x h. With n = 1 this picks the nearest pixel below and left.
void scaledCopy(TBitmap32& image, std::int32_t w, std::int32_t h, std::int32_t n);
// The smallest rectangle holding every pixel whose alpha is greater than `threshold`; the inverted
// (width - 1, height - 1, 0, 0) when there is none.
Bounds visibleBounds(const TBitmap32& image, std::int32_t threshold);
// alpha := alpha x (red + green + blue of `other`) div 765 over the area both images share.
void alphaFromBrightness(TBitmap32& image, const TBitmap32& other);
// A bitmap's pixels as an image: a bitmap in which no pixel has alpha is a picture without an
// alpha channel and becomes fully opaque; one with any alpha keeps all of it.
TBitmap32 fromBitmap(TBitmap32 bitmap);

}  // namespace tessaly::graphics
