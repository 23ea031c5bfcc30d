#pragma once
#include <cstdint>

#include "format/ImageRecord.h"

// The pixel operations sprites perform on their 32-bit images (pixel words 0xAARRGGBB, stored as
// the bytes blue, green, red, alpha). Every image here holds exactly width x height pixels.
namespace tessaly::motion {

using Image = format::ImageRecord;

// Sizes are not negative and the pixels match them (a 0 x 5 image has none).
bool isWellFormed(const Image& image);
// An image as the rest of the sprite code may trust it: itself when well formed, else the empty image.
Image checkedImage(Image image);
// A w x h image of transparent black; empty unless both are positive.
Image blankImage(std::int32_t w, std::int32_t h);
std::uint32_t pixelAt(const Image& image, std::int32_t x, std::int32_t y);  // 0 outside
void setPixel(Image& image, std::int32_t x, std::int32_t y, std::uint32_t word);
// The w x h piece of `source` at (sx, sy), clipped to the source.
Image cropImage(const Image& source, std::int32_t sx, std::int32_t sy, std::int32_t w, std::int32_t h);

// Pixels of the bottom-left pixel's colour become fully transparent, keeping their colour.
void removeBackground(Image& image);
// Every pixel next to a transparent one loses 32 of alpha (while it has 32 or more), in one
// scan that sees its own earlier changes.
void smoothEdges(Image& image);
// Transparent pixels take the colour of a visible neighbour, so filtering at the sprite's edge
// does not bleed in the background colour.
void fillTransparentColour(Image& image);
// What a picture goes through on its way into a sprite: the background colour made transparent
// when asked, the edges smoothed when asked, and the transparent pixels coloured.
void prepareImage(Image& image, bool removeBack, bool smooth);
// Nearest-below sampling to w x h; picked pixels with alpha 0 become 0 in all channels.
void scaleImage(Image& image, std::int32_t w, std::int32_t h);
// alpha := alpha x (red + green + blue of `other`) div 765 over the common area.
void alphaFromBrightness(Image& image, const Image& other);

}  // namespace tessaly::motion
