#include <epoxy/gl.h>

#include <algorithm>

#include "graphics/Device.h"

namespace tessaly::graphics {

namespace {

// Clears and reads the window's framebuffer; textures and drawing come with the full backend.
class GlDevice final : public Device {
 public:
  int maxTextureSize() const override { return 0; }
  TextureHandle createTexture(int, int, bool) override { return 0; }
  void freeTexture(TextureHandle) override {}
  bool uploadTexture(TextureHandle, int, int, std::span<const std::uint32_t>) override { return false; }
  void setBackBufferSize(int width, int height) override {
    height_ = height;
    glViewport(0, 0, width, height);
  }
  void setRenderTarget(TextureHandle) override {}
  void setViewport(int, int, int, int) override {}
  void setTransform(const Matrix&) override {}
  void setState(const RenderState&) override {}
  void draw(Primitive, TextureHandle, Addressing, std::span<const Vertex>) override {}

  void clear(std::uint32_t argb, bool colour, bool depth) override {
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
    glClear((colour ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
  }

  std::vector<std::uint32_t> readPixels(TextureHandle, int x, int y, int width, int height) override {
    std::vector<std::uint32_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, height_ - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint32_t> topDown(bottomUp.size());
    for (int row = 0; row < height; ++row)  // OpenGL counts rows upwards
      std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(width) * (height - 1 - row), width,
                  topDown.begin() + static_cast<std::ptrdiff_t>(width) * row);
    return topDown;
  }
  void copyPixels(TextureHandle, int, int, TextureHandle, int, int, int, int) override {}
  void presentToWindow(const Presentation&) override {}

 private:
  int height_ = 0;
};

}  // namespace

std::unique_ptr<Device> createOpenGlDevice() { return std::make_unique<GlDevice>(); }

}  // namespace tessaly::graphics
