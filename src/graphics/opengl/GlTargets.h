#pragma once
#include <epoxy/gl.h>

#include <cstdint>

#include "graphics/opengl/GlTexturePages.h"

namespace tessaly::graphics::opengl {

// Pixels travel as 0xAARRGGBB words in both directions, whatever the byte order of the machine.
inline constexpr GLenum kPixelFormat = GL_BGRA;
inline constexpr GLenum kPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;

// Something to draw into, read from and copy between: the back buffer or a render target. Every
// picture is kept top row first, in OpenGL's row 0: the device draws upside down for OpenGL, so
// that OpenGL's rule for pixel centres on edges, which favours the edges towards row 0 and
// column 0, is the old device's top-left rule, and uploaded images and drawn pictures are
// sampled alike.
struct GlFramebuffer {
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;

  // 0xAARRGGBB words of a rectangle, top row first.
  void read(int x, int y, int w, int h, std::uint32_t* out) const;
};

// A framebuffer drawing into a layer; 0 when OpenGL cannot draw into it. Leaves it bound.
GLuint framebufferOf(const TextureLayer& texture);

// The back buffer: a colour texture and a 24-bit depth buffer behind a framebuffer, cleared to
// transparent black and depth 1. Leaves its framebuffer bound for drawing.
struct GlBackBuffer {
  GLuint colour = 0;
  GLuint depth = 0;
  GlFramebuffer target;

  static GlBackBuffer make(int width, int height);
  void release();
};

// Copies pixels as they are. Leaves the framebuffer bindings and texture unit 0 changed.
void copyBetween(const GlFramebuffer& from, int sx, int sy, const GlFramebuffer& to, int x, int y, int width,
                 int height);

}  // namespace tessaly::graphics::opengl
