#include <epoxy/gl.h>

#include <algorithm>

#include "graphics/Device.h"

namespace tessaly::graphics {

namespace {

class GlDevice final : public Device {
 public:
  void setRegion(int width, int height) override {
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
  }
  int regionWidth() const override { return width_; }
  int regionHeight() const override { return height_; }

  void clear(std::uint32_t gameColour) override {
    glClearColor(static_cast<float>(gameColour & 0xFF) / 255.0f, static_cast<float>((gameColour >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((gameColour >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  base::Bytes readRegion() const override {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    base::Bytes bottomUp(row * static_cast<std::size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
    base::Bytes topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y)  // OpenGL counts rows upwards
      std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (height_ - 1 - y)), row,
                  topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
    return topDown;
  }

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace

std::unique_ptr<Device> createOpenGlDevice() { return std::make_unique<GlDevice>(); }

}  // namespace tessaly::graphics
