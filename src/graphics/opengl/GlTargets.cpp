/*
 * Helpers for the framebuffers the device draws into. They build the back buffer from a colour
 * texture and a depth renderbuffer, read pixels back, wrap a texture layer in a framebuffer, and
 * copy rectangles by blitting. Creation drains pending OpenGL errors first so that the later check
 * covers only its own calls, and returns a zeroed back buffer on failure.
 */
#include "graphics/opengl/GlTargets.h"

namespace tessaly::graphics::opengl {

namespace {

// Drains each queued error flag, so a check afterwards sees only errors from the calls that
// follow.
void forgetErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

void blit(GLuint from, int sx, int sy, GLuint to, int x, int y, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Source and destination rectangles are the same size, so nothing is scaled and nearest
  // filtering copies pixels exactly.
  glBlitFramebuffer(sx, sy, sx + width, sy + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

}  // namespace

void GlFramebuffer::read(int x, int y, int w, int h, std::uint32_t* out) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadPixels(x, y, w, h, kPixelFormat, kPixelType, out);
}

GLuint framebufferOf(const TextureLayer& texture) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture.page, 0, texture.layer);
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return framebuffer;
  glDeleteFramebuffers(1, &framebuffer);
  return 0;
}

GlBackBuffer GlBackBuffer::make(int width, int height) {
  GlBackBuffer b;
  forgetErrors();
  glGenTextures(1, &b.colour);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, b.colour);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, kPixelFormat, kPixelType, nullptr);
  glGenRenderbuffers(1, &b.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &b.target.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.target.framebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.colour, 0);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  // An allocation error, such as a size the driver refuses, or incomplete attachments both end in
  // a back buffer with zero names and zero size.
  if (glGetError() != GL_NO_ERROR ||
      glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    b.release();
    return b;
  }
  b.target.width = width;
  b.target.height = height;
  // The clear has to reach the whole picture, so scissoring is switched off for it and left
  // enabled afterwards.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  return b;
}

void GlBackBuffer::release() {
  // Deleting zero names does nothing, so releasing a failed or already released back buffer is
  // harmless.
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &depth);
  glDeleteTextures(1, &colour);
  *this = GlBackBuffer{};
}

void copyBetween(const GlFramebuffer& from, int sx, int sy, const GlFramebuffer& to, int x, int y, int width,
                 int height) {
  glDisable(GL_SCISSOR_TEST);
  if (from.framebuffer != to.framebuffer) {
    blit(from.framebuffer, sx, sy, to.framebuffer, x, y, width, height);
  } else {
    // A framebuffer cannot be blitted onto itself where the rectangles overlap: go through a
    // picture of its own.
    TextureLayer aside;
    glGenTextures(1, &aside.page);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, aside.page);
    // The intermediate layer is only as large as the copied rectangle, so both blits use its
    // origin.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, 1, 0, kPixelFormat, kPixelType, nullptr);
    const GLuint between = framebufferOf(aside);
    blit(from.framebuffer, sx, sy, between, 0, 0, width, height);
    blit(between, 0, 0, to.framebuffer, x, y, width, height);
    glDeleteFramebuffers(1, &between);
    glDeleteTextures(1, &aside.page);
  }
  glEnable(GL_SCISSOR_TEST);
}

}  // namespace tessaly::graphics::opengl
