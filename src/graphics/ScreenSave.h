#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaly {
class Runtime;
}

namespace tessaly::graphics {

struct PixelArea {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Writes the back-buffer region, or the part of it, to an image file (PNG for a ".png" name,
// else a bitmap). An empty name is reported; write failures are not.
void saveScreen(Runtime& rt, std::string_view fileName, const std::optional<PixelArea>& part = std::nullopt);
// The same for a surface; an invalid id writes nothing.
void saveSurface(Runtime& rt, std::int64_t surface, std::string_view fileName,
                 const std::optional<PixelArea>& part = std::nullopt);

}  // namespace tessaly::graphics
