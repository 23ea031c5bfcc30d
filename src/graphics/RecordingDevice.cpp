/*
 * Implements the two RecordingDevice calls that need more than a one-line body. Texture creation
 * hands out handles and records their sizes, and uploads store the pixels given.
 */
#include "graphics/RecordingDevice.h"

namespace tessaly::graphics {

TextureHandle RecordingDevice::createTexture(int width, int height, bool renderTarget) {
  // With failCreate set, no handle is used up and nothing is recorded.
  if (failCreate) return 0;
  // Handles count up from nextHandle and are never reused after a free.
  const TextureHandle handle = nextHandle++;
  textures[handle] = Texture{width, height, renderTarget, 0, 0, {}};
  return handle;
}

bool RecordingDevice::uploadTexture(TextureHandle texture, int width, int height, std::span<const std::uint32_t> pixels) {
  const auto found = textures.find(texture);
  // Uploads to an unknown or freed handle fail and record nothing.
  if (found == textures.end()) return false;
  // The upload size is stored apart from the created size and is not checked against it or the
  // pixel count.
  found->second.uploadWidth = width;
  found->second.uploadHeight = height;
  found->second.uploaded.assign(pixels.begin(), pixels.end());
  return true;
}

}  // namespace tessaly::graphics
