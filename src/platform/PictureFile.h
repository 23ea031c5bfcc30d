#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"

namespace tessaly::platform {

// A decoded picture: row-major, top row first, four bytes per pixel in the order blue, green,
// red, alpha (the pixel-word layout of the runner's images). `hasAlpha` is false when the file
// carried no alpha channel; every alpha byte is then 255, except 0 for the pixels of a
// transparent colour (a GIF's transparent index, a colour key).
struct Picture {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  base::Bytes bgra;
};

// Any format the platform's picture loader reads (PNG, BMP, GIF, JPEG, TGA, ...), by content.
std::optional<Picture> loadPicture(base::ByteView fileBytes);
// A picture file as games load them: only files whose extension (in any case) is one of the
// picture extensions games know are read; nothing for a missing, damaged or unknown file.
std::optional<Picture> loadPictureFile(const std::string& path);
// Windows bitmap file bytes only, as the settings' images are stored; anything else is no picture.
std::optional<Picture> loadBitmap(base::ByteView fileBytes);
// Every frame of an animated file (a GIF), or the one picture of any other file.
std::vector<Picture> loadPictureFrames(const std::string& path);

// The extension of the last component of `path` with its dot, in lower case; empty when none.
inline std::string lowerExtension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace tessaly::platform
