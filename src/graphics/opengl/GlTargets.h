#pragma once
#include <epoxy/gl.h>

#include <cstdint>

namespace tessaly::graphics::opengl {

// Pixels travel as 0xAARRGGBB words in both directions, whatever the byte order of the machine.
inline constexpr GLenum kPixelFormat = GL_BGRA;
inline constexpr GLenum kPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;

// A texture of the device with, for render targets and the back buffer, the framebuffer that
// draws into it (and a depth buffer for the back buffer). Every texture holds its picture top row
// first, in OpenGL's row 0: the device draws upside down for OpenGL, so that OpenGL's rule for
// pixel centres on edges, which favours the edges towards row 0 and column 0, is the old
// device's top-left rule; uploaded images and drawn pictures are then sampled alike.
struct GlTarget {
  enum class Kind : std::uint8_t { Texture, RenderTarget, BackBuffer };

  GLuint colour = 0;
  GLuint depth = 0;
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;

  // Leaves the texture bound on unit 0 and the new framebuffer bound for drawing. A target
  // starts transparent black; colour is 0 when the texture cannot be made.
  static GlTarget make(int width, int height, Kind kind);
  void release();
  // 0xAARRGGBB words of a rectangle, top row first.
  void read(int x, int y, int w, int h, std::uint32_t* out) const;
  // Replaces a rectangle with 0xAARRGGBB words, top row first. Leaves the texture bound on unit 0.
  void write(int x, int y, int w, int h, const std::uint32_t* pixels) const;
};

// Copies pixels as they are. Leaves the framebuffer bindings and texture unit 0 changed.
void copyBetween(const GlTarget& from, int sx, int sy, const GlTarget& to, int x, int y, int width, int height);

}  // namespace tessaly::graphics::opengl
