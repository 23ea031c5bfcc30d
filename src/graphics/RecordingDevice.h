/*
 * A Device that stores each call for tests instead of drawing. The set calls overwrite its current
 * target, state, viewport, transform and back-buffer size. draws and clears copy the target and
 * state current at the time of the call. Textures live in a map from handle to size and uploaded
 * pixels until freed. Reads return readFill, and copies and presentations are only logged.
 */
#pragma once
#include <map>
#include <vector>

#include "graphics/Device.h"

namespace tessaly::graphics {

// A device that keeps what it is given instead of drawing it, so that the geometry and state of
// every drawing function can be checked without a GPU. Every pixel read is `readFill`.
class RecordingDevice final : public Device {
 public:
  // One draw call as recorded, holding its own copy of the vertices.
  struct Draw {
    Primitive kind;
    TextureHandle texture;
    Addressing addressing;
    // The state and target set when the draw was made, not the latest ones.
    RenderState state;
    TextureHandle target;
    std::vector<Vertex> vertices;
  };
  // A created texture with its creation size and its last upload.
  struct Texture {
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    // These stay 0 and `uploaded` stays empty until an upload succeeds.
    int uploadWidth = 0;
    int uploadHeight = 0;
    std::vector<std::uint32_t> uploaded;
  };
  // A clear together with the render target current when it was made.
  struct Clear {
    std::uint32_t argb;
    bool colour;
    bool depth;
    TextureHandle target;
  };
  // A target and a pixel rectangle, used for both reads and copies.
  struct Rect {
    TextureHandle target;
    int x, y, width, height;
  };
  // The source and destination of a copy share one width and height.
  struct Copy {
    Rect to;
    Rect from;
  };

  // maxSide sets the reported limit; it does not restrict createTexture.
  int maxTextureSize() const override { return maxSide; }
  TextureHandle createTexture(int width, int height, bool renderTarget) override;
  // Freeing an unknown handle does nothing.
  void freeTexture(TextureHandle texture) override { textures.erase(texture); }
  bool uploadTexture(TextureHandle texture, int width, int height, std::span<const std::uint32_t> pixels) override;
  void setBackBufferSize(int width, int height) override {
    backBufferWidth = width;
    backBufferHeight = height;
  }
  void setRenderTarget(TextureHandle target) override { this->target = target; }
  void setViewport(int x, int y, int width, int height) override { viewport = {x, y, width, height}; }
  void setTransform(const Matrix& roomToClip) override { transform = roomToClip; }
  void setState(const RenderState& state) override { this->state = state; }
  void draw(Primitive kind, TextureHandle texture, Addressing addressing, std::span<const Vertex> vertices) override {
    draws.push_back({kind, texture, addressing, state, target, {vertices.begin(), vertices.end()}});
  }
  void clear(std::uint32_t argb, bool colour, bool depth) override { clears.push_back({argb, colour, depth, target}); }
  std::vector<std::uint32_t> readPixels(TextureHandle target, int x, int y, int width, int height) override {
    reads.push_back({target, x, y, width, height});
    // Every read is width times height copies of readFill, whatever was drawn or uploaded.
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                      readFill);
  }
  void copyPixels(TextureHandle destination, int x, int y, TextureHandle source, int sx, int sy, int width,
                  int height) override {
    copies.push_back({{destination, x, y, width, height}, {source, sx, sy, width, height}});
  }
  void presentToWindow(const Presentation& presentation) override { presentations.push_back(presentation); }

  // Fields a test sets before use: maxSide, failCreate, readFill and the next handle.
  int maxSide = 8192;
  bool failCreate = false;
  TextureHandle nextHandle = 1;
  std::map<TextureHandle, Texture> textures;
  // Logs in call order; nothing ever clears them.
  std::vector<Draw> draws;
  std::vector<Clear> clears;
  std::vector<Presentation> presentations;
  std::vector<Rect> reads;
  std::vector<Copy> copies;
  std::uint32_t readFill = 0;
  // The latest values given by the set calls.
  RenderState state;
  TextureHandle target = 0;
  std::array<int, 4> viewport{};
  Matrix transform{};
  int backBufferWidth = 0;
  int backBufferHeight = 0;
};

}  // namespace tessaly::graphics
