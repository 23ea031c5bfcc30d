#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "graphics/Device.h"

namespace tessaly::graphics {

// Stands in for a device that is made only when something needs it. Until then, state changes
// and clears are kept in order and replayed on the new device, so a game that ends before it
// draws anything never starts the GPU driver, which dominates the start-up time of a short headless
// run. Anything that returns a result or draws makes the device first.
class DeferredDevice final : public Device {
 public:
  using Factory = std::function<std::unique_ptr<Device>()>;
  explicit DeferredDevice(Factory make);

  int maxTextureSize() const override { return real().maxTextureSize(); }
  TextureHandle createTexture(int width, int height, bool renderTarget) override {
    return real().createTexture(width, height, renderTarget);
  }
  void freeTexture(TextureHandle texture) override { real().freeTexture(texture); }
  bool uploadTexture(TextureHandle texture, int width, int height, std::span<const std::uint32_t> pixels) override {
    return real().uploadTexture(texture, width, height, pixels);
  }

  void setBackBufferSize(int width, int height) override {
    defer([=](Device& d) { d.setBackBufferSize(width, height); });
  }
  void setRenderTarget(TextureHandle target) override {
    defer([=](Device& d) { d.setRenderTarget(target); });
  }
  void setViewport(int x, int y, int width, int height) override {
    defer([=](Device& d) { d.setViewport(x, y, width, height); });
  }
  void setTransform(const Matrix& roomToClip) override {
    defer([=](Device& d) { d.setTransform(roomToClip); });
  }
  void setState(const RenderState& state) override {
    defer([=](Device& d) { d.setState(state); });
  }
  void clear(std::uint32_t argb, bool colour, bool depth) override {
    defer([=](Device& d) { d.clear(argb, colour, depth); });
  }
  void draw(Primitive kind, TextureHandle texture, Addressing addressing, std::span<const Vertex> vertices) override {
    real().draw(kind, texture, addressing, vertices);
  }

  std::vector<std::uint32_t> readPixels(TextureHandle target, int x, int y, int width, int height) override {
    return real().readPixels(target, x, y, width, height);
  }
  void copyPixels(TextureHandle destination, int x, int y, TextureHandle source, int sx, int sy, int width,
                  int height) override {
    real().copyPixels(destination, x, y, source, sx, sy, width, height);
  }
  void presentToWindow(const Presentation& presentation) override {
    defer([=](Device& d) { d.presentToWindow(presentation); });
  }

 private:
  using Call = std::function<void(Device&)>;
  void defer(Call call);
  Device& real() const;

  Factory make_;
  mutable std::unique_ptr<Device> device_;
  mutable std::vector<Call> pending_;
};

}  // namespace tessaly::graphics
