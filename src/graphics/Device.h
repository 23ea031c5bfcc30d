#pragma once
#include <cstdint>
#include <memory>

#include "base/Bytes.h"

namespace tessaly::graphics {

// The drawing device behind the game window. Colours are game colours (0x00BBGGRR).
class Device {
 public:
  virtual ~Device() = default;
  // The back-buffer region that drawing covers and screenshots read.
  virtual void setRegion(int width, int height) = 0;
  virtual int regionWidth() const = 0;
  virtual int regionHeight() const = 0;
  virtual void clear(std::uint32_t gameColour) = 0;
  // The region as BGRA bytes, top row first (what screen_save writes).
  virtual base::Bytes readRegion() const = 0;
};

// The OpenGL 3.3 device; the window's context must be current.
std::unique_ptr<Device> createOpenGlDevice();

}  // namespace tessaly::graphics
