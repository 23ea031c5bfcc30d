/*
 * Holds a sprite's images and collision masks with two derived values. info_ is refreshed by
 * syncInfo after each image or origin change, and box_ by computeBox after each mask rebuild. The
 * constructor and addImages do both. setImages refreshes only info_, so masks and box stay stale
 * until BuildMasks runs.
 */
#include "motion/CSprite.h"

#include <algorithm>

namespace tessaly::motion {

namespace {

std::size_t cyclic(std::int64_t index, std::size_t count) {
  const auto n = static_cast<std::int64_t>(count);
  // Negative indices wrap too: -1 with 3 images gives 2. Callers make sure count is nonzero.
  return static_cast<std::size_t>(((index % n) + n) % n);
}

}  // namespace

CSprite::CSprite(const format::SpriteRecord& record) : separate_(record.separateMasks) {
  info_.xoffset = record.xoffset;
  info_.yoffset = record.yoffset;
  for (const Image& image : record.images) images_.push_back(graphics::checkedImage(image));
  for (const format::MaskRecord& mask : record.masks) masks_.push_back(maskFromRecord(mask));
  syncInfo();
  computeBox();
}

const Image* CSprite::image(std::int64_t index) const {
  return images_.empty() ? nullptr : &images_[cyclic(index, images_.size())];
}

const TMask* CSprite::mask(std::int64_t index) const {
  if (masks_.empty()) return nullptr;
  // A single shared mask serves every index.
  return separate_ ? &masks_[cyclic(index, masks_.size())] : &masks_[0];
}

void CSprite::setOffset(std::int32_t xoffset, std::int32_t yoffset) {
  info_.xoffset = xoffset;
  info_.yoffset = yoffset;
  syncInfo();
}

void CSprite::setImages(std::vector<Image> images) {
  images_.clear();
  for (Image& image : images) images_.push_back(graphics::checkedImage(std::move(image)));
  syncInfo();
}

void CSprite::addImages(std::vector<Image> images) {
  // An empty sprite takes the new images at their own size; otherwise each image is first scaled
  // to the current width and height.
  const bool first = images_.empty();
  const std::int32_t w = width(), h = height();
  for (Image& image : images) {
    if (!first) graphics::scaledCopy(image, w, h, 1);
    images_.push_back(graphics::checkedImage(std::move(image)));
  }
  syncInfo();
  BuildMasks(separate_, {});
}

void CSprite::BuildMasks(bool separate, const MaskSettings& settings) {
  masks_.clear();
  separate_ = separate;
  if (!images_.empty() && separate) {
    for (const Image& image : images_) masks_.push_back(buildMask(image, settings));
  } else if (!images_.empty()) {
    masks_.push_back(buildMask(images_[0], settings));
    // Without separate masks, the mask of every image is merged into the first one by the
    // settings' shape.
    for (std::size_t i = 1; i < images_.size(); ++i)
      mergeMask(masks_[0], buildMask(images_[i], settings), settings.shape);
  }
  computeBox();
}

void CSprite::alphaFromSprite(const CSprite& source) {
  if (source.images_.empty()) return;
  // Source images cycle: 3 images over a source of 2 take 0, 1, 0.
  for (std::size_t i = 0; i < images_.size(); ++i)
    graphics::alphaFromBrightness(images_[i], source.images_[i % source.images_.size()]);
}

void CSprite::syncInfo() {
  info_.imageCount = imageCount();
  info_.width = width();
  info_.height = height();
}

void CSprite::computeBox() {
  if (images_.empty() || masks_.empty()) {
    box_ = {};
  } else if (separate_) {
    // The box starts inverted at the far corners, so the min and max below give the union of all
    // masks.
    box_ = {width() - 1, height() - 1, 0, 0};
    for (const TMask& m : masks_) {
      box_.left = std::min(box_.left, m.left), box_.top = std::min(box_.top, m.top);
      box_.right = std::max(box_.right, m.right), box_.bottom = std::max(box_.bottom, m.bottom);
    }
  } else {
    box_ = {masks_[0].left, masks_[0].top, masks_[0].right, masks_[0].bottom};
  }
}

}  // namespace tessaly::motion
