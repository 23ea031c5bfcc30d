/*
 * Chooses the image writer by the file name: the extension is lowered byte by byte, so ".PNG"
 * picks PNG and anything else is written as a 32-bit bitmap.
 */
#include "graphics/ImageFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "graphics/BitmapWriter.h"
#include "graphics/PngWriter.h"

namespace tessaly::graphics {

bool isPngName(std::string_view path) {
  // A name that is only ".png" has no extension to std::filesystem, so it is written as a bitmap.
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

bool saveImageFile(const std::string& path, int width, int height, base::ByteView bgra) {
  return isPngName(path) ? savePng(path, width, height, bgra) : saveBitmap32(path, width, height, bgra);
}

}  // namespace tessaly::graphics
