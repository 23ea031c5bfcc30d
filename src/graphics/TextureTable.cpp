/*
 * Keeps the table of device textures behind script texture ids. An id is an index into the
 * entries, and freed slots are reused by create. Each image sits in the top-left of a texture
 * rounded up to powers of two. upload copies the image's last column and row into the spare space.
 * The fromPixels, fromImage and fromAlpha functions all build pixel words, then create and upload.
 */
#include "graphics/TextureTable.h"

#include <algorithm>
#include <cstring>

namespace tessaly::graphics {

void TextureTable::setDevice(Device* device) {
  // Textures of the previous device are forgotten, not freed, before the new device is used.
  clear();
  device_ = device;
}

std::int32_t TextureTable::textureSide(std::int32_t side) const {
  // Without a device the limit is 8192, though create still fails then.
  const std::int32_t limit = device_ ? device_->maxTextureSize() : 8192;
  std::int32_t power = 1;
  while (power < side && power < limit) power *= 2;
  return power;
}

std::int32_t TextureTable::create(std::int32_t width, std::int32_t height, bool renderTarget) {
  if (!device_ || width <= 0 || height <= 0) return -1;
  const std::int32_t tw = textureSide(width);
  const std::int32_t th = textureSide(height);
  const TextureHandle texture = device_->createTexture(tw, th, renderTarget);
  if (texture == 0) return -1;
  // Reusing a free slot keeps ids small; the vector only grows, so existing ids never move.
  auto slot = std::find_if(entries_.begin(), entries_.end(), [](const RTexture& e) { return !e.inUse; });
  if (slot == entries_.end()) slot = entries_.insert(entries_.end(), RTexture{});
  *slot = RTexture{texture, width, height, tw, th, true};
  return static_cast<std::int32_t>(slot - entries_.begin());
}

std::vector<std::uint32_t> withEdge(std::span<const std::uint32_t> pixels, std::int32_t width, std::int32_t height,
                                    std::int32_t textureWidth, std::int32_t textureHeight, std::int32_t& uploadWidth,
                                    std::int32_t& uploadHeight) {
  uploadWidth = std::min(width + 1, textureWidth);
  uploadHeight = std::min(height + 1, textureHeight);
  // Only the image itself is copied; the upload size is at most one larger on each side when the
  // texture has room.
  const std::int32_t copyWidth = std::min(width, uploadWidth);
  const std::int32_t copyHeight = std::min(height, uploadHeight);
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(uploadWidth) * static_cast<std::size_t>(uploadHeight));
  for (std::int32_t y = 0; y < uploadHeight; ++y) {
    // Rows past the image repeat its last row.
    const std::int32_t sourceRow = std::min(y, copyHeight - 1);
    const std::uint32_t* from = pixels.data() + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(width);
    std::uint32_t* to = buffer.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(uploadWidth);
    std::copy_n(from, copyWidth, to);
    // The extra column repeats the row's last pixel.
    if (copyWidth < uploadWidth) to[copyWidth] = from[copyWidth - 1];
  }
  return buffer;
}

bool TextureTable::upload(std::int32_t id, std::span<const std::uint32_t> pixels) {
  const RTexture* entry = get(id);
  if (!entry || pixels.size() < static_cast<std::size_t>(entry->width) * static_cast<std::size_t>(entry->height))
    return false;
  // An image that fills its texture needs no edge, so it is uploaded as given.
  if (entry->width == entry->textureWidth && entry->height == entry->textureHeight)
    return device_->uploadTexture(entry->texture, entry->width, entry->height, pixels);
  std::int32_t w = 0;
  std::int32_t h = 0;
  const std::vector<std::uint32_t> buffer =
      withEdge(pixels, entry->width, entry->height, entry->textureWidth, entry->textureHeight, w, h);
  return device_->uploadTexture(entry->texture, w, h, buffer);
}

std::int32_t TextureTable::fromPixels(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels) {
  const std::int32_t id = create(width, height, false);
  // A failed upload frees the new slot so no half-made texture stays registered.
  if (id >= 0 && !upload(id, pixels)) {
    free(id);
    return -1;
  }
  return id;
}

std::int32_t TextureTable::fromImage(const format::ImageRecord& image) {
  if (format::pixelCount(image) <= 0) return -1;
  std::vector<std::uint32_t> words(static_cast<std::size_t>(format::pixelCount(image)));
  // Copies at most the pixel bytes present; when the image holds fewer, the remaining words stay
  // zero.
  std::memcpy(words.data(), image.pixels.data(), std::min(image.pixels.size(), words.size() * 4));
  return fromPixels(image.width, image.height, words);
}

std::int32_t TextureTable::fromAlpha(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> alpha) {
  if (width <= 0 || height <= 0 || alpha.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return -1;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Every texel is white, and only alpha comes from the bytes.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (std::uint32_t{alpha[i]} << 24) | 0x00FFFFFFu;
  return fromPixels(width, height, pixels);
}

void TextureTable::free(std::int32_t id) {
  if (!valid(id)) return;
  RTexture& entry = entries_[static_cast<std::size_t>(id)];
  device_->freeTexture(entry.texture);
  // Resetting the entry clears inUse so create can reuse the id.
  entry = RTexture{};
}

void TextureTable::clear() { entries_.clear(); }

bool TextureTable::valid(std::int32_t id) const {
  return id >= 0 && id < count() && entries_[static_cast<std::size_t>(id)].inUse;
}

const RTexture* TextureTable::get(std::int32_t id) const {
  return valid(id) ? &entries_[static_cast<std::size_t>(id)] : nullptr;
}

TextureHandle TextureTable::handle(std::int32_t id) const { return valid(id) ? entries_[static_cast<std::size_t>(id)].texture : 0; }

double TextureTable::widthFraction(std::int32_t id) const {
  const RTexture* e = get(id);
  return e ? static_cast<double>(e->width) / e->textureWidth : 1.0;
}

double TextureTable::heightFraction(std::int32_t id) const {
  const RTexture* e = get(id);
  return e ? static_cast<double>(e->height) / e->textureHeight : 1.0;
}

}  // namespace tessaly::graphics
