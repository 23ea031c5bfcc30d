/*
 * Works on 32-bit images stored as four bytes per pixel, row after row, with the low byte of each
 * pixel word first. Single-pixel reads and writes outside the size give 0 or do nothing. The
 * creators return an empty image for a size they refuse. The bulk routines check isWellFormed
 * before touching the pixel bytes. The routines cover creation, clipped rectangle copies,
 * box-filtered scaling, finding the visible bounds, deriving alpha from another image's
 * brightness, and making alpha-less bitmaps opaque.
 */
#include "graphics/TBitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tessaly::graphics {

namespace {

bool inside(const TBitmap32& image, std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// This is the byte offset of a pixel. For example, (2, 1) in a 10-wide image is (1*10+2)*4 = 48.
std::size_t offsetOf(const TBitmap32& image, std::int32_t x, std::int32_t y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
         4;
}

// Sums the three low bytes, giving 0 to 765; the top byte is left out.
std::uint32_t brightnessOf(std::uint32_t word) {
  return (word & 0xFF) + ((word >> 8) & 0xFF) + ((word >> 16) & 0xFF);
}

}  // namespace

bool isWellFormed(const TBitmap32& image) {
  return image.width >= 0 && image.height >= 0 &&
         image.pixels.size() ==
             static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

TBitmap32 checkedImage(TBitmap32 image) {
  // Anything not well formed becomes the empty image.
  return isWellFormed(image) ? std::move(image) : TBitmap32{};
}

TBitmap32 createImage(std::int32_t w, std::int32_t h) {
  // The product is taken in 64 bits so that w*h cannot overflow before the limit check.
  if (w <= 0 || h <= 0 || std::int64_t{w} * h > kMaxImagePixels) return {};
  TBitmap32 image{w, h, {}};
  image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  return image;
}

TBitmap32 filledImage(std::int32_t w, std::int32_t h, std::uint32_t word) {
  TBitmap32 image = createImage(w, h);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    for (std::size_t b = 0; b < 4; ++b) image.pixels[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  return image;
}

std::uint32_t pixel(const TBitmap32& image, std::int32_t x, std::int32_t y) {
  if (!inside(image, x, y)) return 0;
  const std::uint8_t* p = &image.pixels[offsetOf(image, x, y)];
  // p[3] is widened to 32 unsigned bits before the shift, so a top byte of 128 or more does not
  // overflow int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

void setPixel(TBitmap32& image, std::int32_t x, std::int32_t y, std::uint32_t word) {
  if (!inside(image, x, y)) return;
  std::uint8_t* p = &image.pixels[offsetOf(image, x, y)];
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

void copyRect(TBitmap32& image, std::int32_t x0, std::int32_t y0, const TBitmap32& source, std::int32_t sx0,
              std::int32_t sy0, std::int32_t w0, std::int32_t h0) {
  // In 64 bits, so that no game-given corner or size can overflow. The order of the clipping
  // steps decides which part is copied where a rectangle sticks out on several sides.
  std::int64_t x = x0, y = y0, sx = sx0, sy = sy0, w = w0, h = h0;
  // For example, sx = -5, x = 10 and w = 20 give sx 0, x 15 and w 15.
  if (sx < 0) x -= sx, w += sx, sx = 0;
  if (sy < 0) h += sy, y -= sy, sy = 0;
  if (sx + w > source.width) w = source.width - sx;
  if (sy + h > source.height) h = source.height - sy;
  if (x < 0) w += x, sx -= x, x = 0;
  if (y < 0) h += y, sy -= y, y = 0;
  if (x + w > image.width) w = image.width - x;
  if (y + h > image.height) h = image.height - y;
  // The well-formed checks come after clipping, so the clipped rectangle is known to lie inside
  // both byte buffers.
  if (w < 1 || h < 1 || !isWellFormed(source) || !isWellFormed(image)) return;
  // Rows are copied one at a time because the two images have different row lengths.
  for (std::int64_t r = 0; r < h; ++r)
    std::memcpy(
        &image.pixels[offsetOf(image, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y + r))],
        &source.pixels[offsetOf(source, static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy + r))],
        static_cast<std::size_t>(w) * 4);
}

void drawImage(TBitmap32& image, std::int32_t x, std::int32_t y, const TBitmap32& source) {
  copyRect(image, x, y, source, 0, 0, source.width, source.height);
}

void scaledCopy(TBitmap32& image, std::int32_t w, std::int32_t h, std::int32_t n) {
  // A non-positive size, or the image's current size, leaves the image unchanged.
  if (w <= 0 || h <= 0 || (w == image.width && h == image.height)) return;
  // n is the number of samples along each axis, so each destination pixel averages n*n source
  // samples.
  n = std::max(n, 1);
  const TBitmap32 old = std::move(image);
  image = createImage(w, h);
  // If createImage refused the size, the image stays empty.
  if (image.width == 0) return;
  // fx and fy map destination to source: destination x plus s/n, divided by fx, is the source
  // column. For example, halving a 100-wide image to 50 gives fx 0.5, and with n = 2, x = 3
  // samples columns 6 and 7.
  const double fx = static_cast<double>(w) / old.width, fy = static_cast<double>(h) / old.height;
  const double samples = static_cast<double>(n) * n;
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (std::int32_t t = 0; t < n; ++t)
        for (std::int32_t s = 0; s < n; ++s) {
          const auto column = static_cast<std::int32_t>(std::floor((x + static_cast<double>(s) / n) / fx));
          const auto row = static_cast<std::int32_t>(std::floor((y + static_cast<double>(t) / n) / fy));
          const std::uint32_t word = pixel(old, column, row);
          // Fully transparent samples add nothing to any channel.
          if (alphaOf(word) == 0) continue;
          for (int c = 0; c < 4; ++c) sum[c] += (word >> (8 * c)) & 0xFF;
        }
      // Divided by every sample, counted or not, so transparent samples thin the result out.
      std::uint32_t word = 0;
      for (int c = 0; c < 4; ++c)
        word |= static_cast<std::uint32_t>(std::nearbyint(sum[c] / samples)) << (8 * c);
      setPixel(image, x, y, word);
    }
}

Bounds visibleBounds(const TBitmap32& image, std::int32_t threshold) {
  // Starts from the far corners so that each visible pixel pulls the edges in. With no pixel above
  // the threshold, left stays at width-1 and right at 0.
  Bounds b{image.width - 1, image.height - 1, 0, 0};
  if (!isWellFormed(image)) return b;
  for (std::int32_t y = 0; y < image.height; ++y)
    for (std::int32_t x = 0; x < image.width; ++x)
      if (static_cast<std::int32_t>(alphaOf(pixel(image, x, y))) > threshold) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

void alphaFromBrightness(TBitmap32& image, const TBitmap32& other) {
  if (!isWellFormed(image) || !isWellFormed(other)) return;
  // Only the overlap of the two images is changed.
  const std::int32_t w = std::min(image.width, other.width), h = std::min(image.height, other.height);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint32_t word = pixel(image, x, y);
      // Alpha is scaled by brightness out of 765. For example, alpha 255 with a grey of
      // 128,128,128 (384) gives 255*384/765 = 128.
      const std::uint32_t alpha = alphaOf(word) * brightnessOf(pixel(other, x, y)) / 765;
      setPixel(image, x, y, colourOf(word) | (alpha << 24));
    }
}

TBitmap32 fromBitmap(TBitmap32 bitmap) {
  TBitmap32 image = checkedImage(std::move(bitmap));
  // Any nonzero alpha byte means the bitmap carries alpha, and it is returned as it is.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 0) return image;
  // When every alpha byte is zero, the bitmap is treated as having no alpha and every pixel is
  // made opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace tessaly::graphics
