#include "graphics/opengl/GlTargets.h"

#include <vector>

namespace tessaly::graphics::opengl {

namespace {

// Drains errors left by earlier calls, so that the next check sees only its own.
void forgetErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace

GlTarget GlTarget::make(int width, int height, Kind kind) {
  GlTarget t;
  t.width = width;
  t.height = height;
  forgetErrors();
  glGenTextures(1, &t.colour);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.colour);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, kPixelFormat, kPixelType, nullptr);
  if (glGetError() != GL_NO_ERROR) {
    t.release();
    return t;
  }
  if (kind == Kind::Texture) return t;

  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  if (kind == Kind::BackBuffer) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glGetError() != GL_NO_ERROR || glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    t.release();
    return t;
  }
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  return t;
}

void GlTarget::release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (depth) glDeleteRenderbuffers(1, &depth);
  if (colour) glDeleteTextures(1, &colour);
  *this = GlTarget{};
}

void GlTarget::read(int x, int y, int w, int h, std::uint32_t* out) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadPixels(x, y, w, h, kPixelFormat, kPixelType, out);
}

void GlTarget::write(int x, int y, int w, int h, const std::uint32_t* pixels) const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, kPixelFormat, kPixelType, pixels);
}

void copyBetween(const GlTarget& from, int sx, int sy, const GlTarget& to, int x, int y, int width, int height) {
  if (from.framebuffer == to.framebuffer) {
    // A framebuffer cannot be blitted onto itself where the rectangles overlap.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    from.read(sx, sy, width, height, pixels.data());
    to.write(x, y, width, height, pixels.data());
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(sx, sy, sx + width, sy + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glEnable(GL_SCISSOR_TEST);
}

}  // namespace tessaly::graphics::opengl
