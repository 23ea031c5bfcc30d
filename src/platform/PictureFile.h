#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"

namespace tessaly::platform {

// A decoded picture: row-major, top row first, four bytes per pixel in the order blue, green,
// red, alpha (the pixel-word layout of the runner's images). `hasAlpha` is false when the file
// carried no alpha channel, in which case every alpha byte is 255.
struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  base::Bytes bgra;
};

// Any format the platform's picture loader reads (PNG, BMP, GIF, JPEG, TGA, ...), by content.
std::optional<Picture> loadPicture(base::ByteView fileBytes);
std::optional<Picture> loadPictureFile(const std::string& path);
// Windows bitmap file bytes only, as the settings' images are stored; anything else is no picture.
std::optional<Picture> loadBitmap(base::ByteView fileBytes);
// Every frame of an animated file (a GIF), or the one picture of any other file.
std::vector<Picture> loadPictureFrames(const std::string& path);

}  // namespace tessaly::platform
