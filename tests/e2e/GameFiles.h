#pragma once
// The files of the small projects the end-to-end tests build, and the pixels of their screenshots.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Bytes.h"
#include "graphics/PngWriter.h"
#include "platform/PictureFile.h"

namespace tessaly::e2e {

inline void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A w x h picture of one opaque colour given as 0xRRGGBB; false when it could not be written.
inline bool writeSolidPng(const std::filesystem::path& file, int w, int h, std::uint32_t rgb) {
  std::filesystem::create_directories(file.parent_path());
  base::Bytes bgra;
  for (int i = 0; i < w * h; ++i)
    bgra.insert(bgra.end(), {std::uint8_t(rgb), std::uint8_t(rgb >> 8), std::uint8_t(rgb >> 16), 0xFF});
  return graphics::savePng(file.string(), w, h, bgra);
}

// A screenshot's pixel as a game colour 0x00BBGGRR.
inline std::uint32_t pixelAt(const platform::Picture& p, int x, int y) {
  const auto* b = p.bgra.data() + (static_cast<std::size_t>(y) * p.width + x) * 4;
  return b[2] | (b[1] << 8) | (b[0] << 16);
}

}  // namespace tessaly::e2e
