#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tessaly::graphics {

// One corner of a primitive: position (z is the drawing depth), device colour 0xAARRGGBB and
// texture coordinates (0..1 spanning the whole device texture).
struct Vertex {
  float x = 0;
  float y = 0;
  float z = 0;
  std::uint32_t colour = 0xFF000000;
  float u = 0;
  float v = 0;
};

// The pr_ constants of the drawing functions.
enum class Primitive : std::uint8_t {
  PointList = 1,
  LineList = 2,
  LineStrip = 3,
  TriangleList = 4,
  TriangleStrip = 5,
  TriangleFan = 6,
};

// Blend factors keep the bm_ numbering games use: 1 zero, 2 one, 3 source colour, 4 inverse
// source colour, 5 source alpha, 6 inverse source alpha, 7 destination alpha, 8 inverse
// destination alpha, 9 destination colour, 10 inverse destination colour, 11 source alpha saturated.
struct RenderState {
  std::int32_t sourceBlend = 5;
  std::int32_t destinationBlend = 6;
  bool culling = false;       // drop counter-clockwise triangles
  bool lighting = false;
  bool gouraud = true;        // false: flat shading
  bool depthTest = false;     // 3D with hidden surface removal: depth test and alpha test (> 0)
  bool interpolate = true;    // linear texture filtering, else nearest
  bool textureBlend = true;   // texture x vertex colour, else the texture alone
  bool fog = false;           // linear fog
  std::uint32_t fogColour = 0;  // device colour
  float fogStart = 0;
  float fogEnd = 1;

  bool operator==(const RenderState&) const = default;
};

enum class Addressing : std::uint8_t { Clamp, Wrap };

// A column-major 4x4 matrix taking room coordinates to clip space.
using Matrix = std::array<float, 16>;

// Device handle of a texture; 0 is no texture (and, as a render target, the back buffer).
using TextureHandle = std::uint32_t;

// How the finished frame reaches the window: the back-buffer region, scaled into the placement
// rectangle of the client area, with the rest of the client area in the window colour.
struct Presentation {
  int regionWidth = 0;
  int regionHeight = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  int placementX = 0;
  int placementY = 0;
  int placementWidth = 0;
  int placementHeight = 0;
  std::uint32_t windowColour = 0;  // game colour of the bars
};

// The drawing device: what the graphics subsystem needs of a GPU. It behaves like the device
// games were made against: clip space y points up, a vertex at whole window coordinates lies on
// a pixel centre, and a pixel centre exactly on an edge belongs to the shape on left and top
// edges only. Draws may be batched; everything drawn before a read, copy, clear or present is
// on the target by the time that call runs.
class Device {
 public:
  virtual ~Device() = default;

  // Textures are made at exactly the requested size; the texture table chooses that size.
  virtual int maxTextureSize() const = 0;
  // 0 when the texture cannot be made.
  virtual TextureHandle createTexture(int width, int height, bool renderTarget) = 0;
  virtual void freeTexture(TextureHandle texture) = 0;
  // Replaces the texels of the area (0, 0, width, height) with 0xAARRGGBB words, top row first.
  virtual bool uploadTexture(TextureHandle texture, int width, int height, std::span<const std::uint32_t> pixels) = 0;

  // The back buffer holds at least this many pixels; drawing to it starts at its top-left.
  virtual void setBackBufferSize(int width, int height) = 0;
  // 0 draws into the back buffer again.
  virtual void setRenderTarget(TextureHandle target) = 0;
  virtual void setViewport(int x, int y, int width, int height) = 0;
  virtual void setTransform(const Matrix& roomToClip) = 0;
  virtual void setState(const RenderState& state) = 0;
  virtual void draw(Primitive kind, TextureHandle texture, Addressing addressing, std::span<const Vertex> vertices) = 0;
  // Clears the viewport of the current target; depth is cleared to 1.
  virtual void clear(std::uint32_t argb, bool colour, bool depth) = 0;

  // 0xAARRGGBB words of a rectangle of a target (0: the back buffer), top row first; the caller
  // keeps the rectangle inside the target.
  virtual std::vector<std::uint32_t> readPixels(TextureHandle target, int x, int y, int width, int height) = 0;
  // Copies pixels between render targets as they are, without blending.
  virtual void copyPixels(TextureHandle destination, int x, int y, TextureHandle source, int sx, int sy, int width,
                          int height) = 0;
  // Draws the back-buffer region into the window's own framebuffer, ready for the window to
  // swap; the back buffer keeps its content.
  virtual void presentToWindow(const Presentation& presentation) = 0;
};

// The OpenGL 3.3 device; the window's context must be current.
std::unique_ptr<Device> createOpenGlDevice();

}  // namespace tessaly::graphics
