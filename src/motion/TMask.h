#pragma once
#include <cstdint>
#include <vector>

#include "format/ImageRecord.h"
#include "format/SpriteRecord.h"

namespace tessaly::motion {

// How masks are made from images. A new sprite made from a picture at run time uses the
// defaults: precise, automatic box, tolerance 0.
struct MaskSettings {
  enum Shape : std::int32_t { Precise = 0, Rectangle = 1, Ellipse = 2, Diamond = 3 };
  enum BoxMode : std::int32_t { Automatic = 0, FullImage = 1, Manual = 2 };
  std::int32_t shape = Precise;
  std::int32_t boxMode = Automatic;
  std::int32_t left = 0;  // the manual box
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t tolerance = 0;  // a pixel counts when its alpha is greater

  bool operator==(const MaskSettings&) const = default;
};

// A collision mask: one bit per image pixel and its own inclusive bounding box. Bits outside the
// box are always false; an automatic box of a fully transparent image stays inverted
// (width - 1, height - 1, 0, 0), so such a mask never collides.
class TMask {
 public:
  TMask() = default;
  TMask(std::int32_t width, std::int32_t height);

  bool bit(std::int32_t x, std::int32_t y) const;  // false outside the mask
  void set(std::int32_t x, std::int32_t y, bool value);
  bool operator==(const TMask&) const = default;

  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

 private:
  std::vector<bool> bits_;  // column by column: bit (x, y) is x * height + y
};

TMask buildMask(const format::ImageRecord& image, const MaskSettings& settings);
// Merges `other` into the single mask of a sprite: the boxes unite, and the pixels (precise) or
// the shape redrawn over the united box (the other shapes) are added.
void mergeMask(TMask& single, const TMask& other, std::int32_t shape);
// A stored mask; the empty mask when the record has no bits.
TMask maskFromRecord(const format::MaskRecord& record);
format::MaskRecord maskToRecord(const TMask& mask);

}  // namespace tessaly::motion
