#pragma once
#include <cstdint>

#include "format/ImageRecord.h"

namespace tessaly::graphics {

class Graphics;

// Reading pixels back. A part (x, y, w, h) has x and y raised to 0 and w and h cut at the
// target's size; nothing is read when either size ends at 0 or below, and the image is empty.
// The screen reads opaque: what the player sees has no alpha.
format::ImageRecord readScreenPart(const Graphics& g, std::int64_t x, std::int64_t y, std::int64_t w,
                                   std::int64_t h);
// An invalid surface id reads nothing.
format::ImageRecord readSurfacePart(const Graphics& g, std::int64_t surface, std::int64_t x, std::int64_t y,
                                    std::int64_t w, std::int64_t h);

// Game colour of the region pixel under room position (x, y) seen through the current view; 0
// when it lies outside.
std::int64_t screenPixel(const Graphics& g, double x, double y);
std::int64_t surfacePixel(const Graphics& g, std::int64_t surface, std::int64_t x, std::int64_t y);

}  // namespace tessaly::graphics
