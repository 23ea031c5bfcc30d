#pragma once
#include <epoxy/gl.h>

#include "graphics/Device.h"
#include "graphics/opengl/GlTargets.h"

namespace tessaly::graphics::opengl {

// Draws the back-buffer region into the window's own framebuffer: scaled into the placement
// rectangle, the bars around it in the window colour. Leaves blending, depth test, culling,
// scissor, program, sampler and framebuffer bindings changed; the device restores its own.
class GlPresentPass {
 public:
  GlPresentPass();
  GlPresentPass(const GlPresentPass&) = delete;
  GlPresentPass& operator=(const GlPresentPass&) = delete;
  ~GlPresentPass();

  // `colour` is the texture `backBuffer` draws into.
  void draw(GLuint colour, const GlFramebuffer& backBuffer, const Presentation& presentation);

 private:
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLuint nearest_ = 0;
  GLuint linear_ = 0;
  GLint sourceRect_ = -1;
  GLint clampRect_ = -1;
};

}  // namespace tessaly::graphics::opengl
