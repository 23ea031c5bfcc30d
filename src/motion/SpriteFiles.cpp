/*
 * Loads sprites from picture files and from sprite files. loadPictureSprite takes every frame of a
 * GIF, or cuts any other picture into equal strips side by side. It then cleans up each image and
 * builds the masks. loadSpriteFile checks a magic number and decompresses the content. It then
 * reads the version, offset, images and mask settings in that order and builds the sprite. The
 * result is moved in only when every read succeeded.
 */
#include "motion/SpriteFiles.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/CStream.h"
#include "format/ImageRecord.h"
#include "graphics/ImageFiles.h"
#include "graphics/PictureCleanup.h"
#include "platform/MappedFile.h"
#include "platform/PictureFile.h"

namespace tessaly::motion {

namespace {

// What shows through the transparent parts of GIF frames.
constexpr std::uint32_t kGifCanvas = 0xFF408000;  // red 64, green 128, blue 0

std::vector<Image> gifFrames(const std::string& path) {
  std::vector<Image> frames;
  for (platform::Picture& frame : platform::loadPictureFrames(path)) {
    Image image = graphics::checkedImage({frame.width, frame.height, std::move(frame.bgra)});
    for (std::int32_t y = 0; y < image.height; ++y)
      for (std::int32_t x = 0; x < image.width; ++x)
        if (graphics::alphaOf(graphics::pixel(image, x, y)) == 0) graphics::setPixel(image, x, y, kGifCanvas);
    frames.push_back(std::move(image));
  }
  return frames;
}

std::vector<Image> strips(const std::string& path, std::int32_t count) {
  Image whole;
  if (!graphics::loadPictureFile(whole, path)) return {};
  // Strips narrower than a pixel would be empty images; a huge count must not make millions of them.
  const std::int32_t n = std::clamp(count, 1, std::max(whole.width, 1));
  // Integer division drops leftover columns on the right: width 100 and 3 strips give 33 each, and
  // the last column is unused.
  const std::int32_t w = whole.width / n;
  std::vector<Image> images;
  for (std::int32_t i = 0; i < n; ++i) {
    Image& strip = images.emplace_back(graphics::createImage(w, whole.height));
    graphics::copyRect(strip, 0, 0, whole, i * w, 0, w, whole.height);
  }
  return images;
}

}  // namespace

bool loadPictureSprite(CSprite& sprite, const std::string& path, const PictureOptions& options) {
  std::error_code error;
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  // The extension is compared in lower case, so .GIF also loads as frames.
  std::vector<Image> images =
      platform::lowerExtension(path) == ".gif" ? gifFrames(path) : strips(path, options.imageCount);
  // A picture that gave no images leaves the sprite unchanged.
  if (images.empty()) return false;
  for (Image& image : images) graphics::cleanUpPicture(image, options.removeBackground, options.smooth);
  sprite.setImages(std::move(images));
  sprite.setOffset(options.xorigin, options.yorigin);
  sprite.BuildMasks(false, {});
  return true;
}

bool loadSpriteFile(CSprite& sprite, const std::string& path) {
  const auto file = platform::MappedFile::open(path);
  if (!file) return false;
  base::CStream content;
  try {
    base::CStream s(base::Bytes(file->bytes().begin(), file->bytes().end()));
    // A wrong magic number or a failed read so far returns false with the sprite unchanged.
    if (s.ReadInteger() != kSpriteFileMagic) return false;
    content = s.ReadCompressedBlock();
  } catch (const std::exception&) {
    return false;
  }
  // From here on, any failure leaves the sprite empty rather than as it was.
  sprite = CSprite();
  try {
    if (content.ReadInteger() != kSpriteFileVersion) return false;
    const std::int32_t xoffset = content.ReadInteger();
    const std::int32_t yoffset = content.ReadInteger();
    const std::int32_t count = content.ReadInteger();
    std::vector<Image> images;
    for (std::int32_t i = 0; i < count; ++i) {
      Image image;
      format::read(content, image);
      image = graphics::checkedImage(std::move(image));
      graphics::bleedColours(image);
      images.push_back(std::move(image));
    }
    MaskSettings settings;
    // The mask settings are read in the file's fixed order, which puts right before bottom and top
    // last.
    settings.shape = content.ReadInteger();
    settings.tolerance = content.ReadInteger();
    const bool separate = content.ReadBoolean();
    settings.boxMode = content.ReadInteger();
    settings.left = content.ReadInteger();
    settings.right = content.ReadInteger();
    settings.bottom = content.ReadInteger();
    settings.top = content.ReadInteger();
    CSprite loaded;
    loaded.setImages(std::move(images));
    loaded.setOffset(xoffset, yoffset);
    loaded.BuildMasks(separate, settings);
    // Moved in only after every read and the mask build succeeded.
    sprite = std::move(loaded);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tessaly::motion
