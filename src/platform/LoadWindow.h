#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/PictureFile.h"

namespace tessaly::platform {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// An image control: its picture is drawn at the control's top-left corner at its own size and cut
// off at the control's bounds, or stretched over the bounds.
struct ImageControl {
  explicit ImageControl(Rect at, bool stretches = false) : bounds(at), stretch(stretches) {}
  Rect bounds;
  bool visible = true;
  bool stretch = false;
  std::optional<Picture> picture;
};

// Everything the loading window shows, computed without a display; a view only draws it.
struct LoadWindowState {
  Rect window{0, 0, 332, 92};                      // screen position and client size
  std::optional<std::uint8_t> alpha;               // blended only when set
  std::optional<std::uint32_t> transparentColour;  // 0xRRGGBB drawn as see-through, when set
  ImageControl image{{0, 0, 332, 92}};
  ImageControl emptyBar{{24, 72, 289, 16}, true};
  ImageControl fullBar{{24, 72, 105, 16}, true};
  Rect labelBounds{32, 72, 273, 17};
  bool labelVisible = false;
  std::string labelText;  // Windows-1252
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// Draws the loading window; the display-free side decides every position and size.
class LoadWindow {
 public:
  virtual ~LoadWindow() = default;
  virtual ScreenSize screenSize() = 0;
  virtual void show(const LoadWindowState& state) = 0;
  // Redraws and processes pending window messages, so the window repaints during loading.
  virtual void update(const LoadWindowState& state) = 0;
  virtual void hide() = 0;
};

}  // namespace tessaly::platform
