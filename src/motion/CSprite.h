#pragma once
#include <cstdint>
#include <vector>

#include "format/SpriteRecord.h"
#include "graphics/SpriteSource.h"
#include "graphics/TBitmap32.h"
#include "motion/TMask.h"
#include "world/Shapes.h"

namespace tessaly::motion {

using Image = graphics::TBitmap32;

struct Box {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const Box&) const = default;
};

// A sprite: equally sized images with a common origin, their collision masks and the box that
// follows from the masks. Images, masks and box change together through the members below;
// only the origin and alpha changes leave masks and box as they were.
class CSprite {
 public:
  CSprite() = default;
  explicit CSprite(const format::SpriteRecord& record);

  const std::vector<Image>& images() const { return images_; }
  std::int32_t imageCount() const { return static_cast<std::int32_t>(images_.size()); }
  std::int32_t width() const { return images_.empty() ? 1 : images_[0].width; }
  std::int32_t height() const { return images_.empty() ? 1 : images_[0].height; }
  std::int32_t xoffset() const { return info_.xoffset; }
  std::int32_t yoffset() const { return info_.yoffset; }
  const Box& box() const { return box_; }
  bool separateMasks() const { return separate_; }
  const std::vector<TMask>& masks() const { return masks_; }
  // What the world and drawing see of the sprite; kept in step with the images and origin.
  const script::SpriteInfo& info() const { return info_; }

  // The image and mask for an image index, taken modulo the count; null without images.
  const Image* image(std::int64_t index) const;
  const TMask* mask(std::int64_t index) const;

  void setOffset(std::int32_t xoffset, std::int32_t yoffset);
  // Replaces the images; the caller rebuilds the masks.
  void setImages(std::vector<Image> images);
  // Appends images brought to the sprite's size and rebuilds the masks with the defaults and the
  // sprite's own separate flag.
  void addImages(std::vector<Image> images);
  void BuildMasks(bool separate, const MaskSettings& settings);
  // Alpha from the brightness of `source`'s images, cycling through them.
  void alphaFromSprite(const CSprite& source);

 private:
  void syncInfo();
  void computeBox();

  std::vector<Image> images_;
  std::vector<TMask> masks_;
  Box box_;
  bool separate_ = false;
  script::SpriteInfo info_;
};

}  // namespace tessaly::motion
