/*
 * Copies the back buffer's drawn region into the window's default framebuffer with a single
 * four-vertex strip. The program, an empty vertex array and two samplers are made once in the
 * constructor. Each draw clears the whole window to the window colour, narrows the viewport to the
 * placement rectangle and stretches the region across it, using the nearest sampler for
 * whole-number scaling and the linear one otherwise.
 */
#include "graphics/opengl/GlPresentPass.h"

#include "graphics/opengl/GlPrograms.h"

namespace tessaly::graphics::opengl {

namespace {

// One strip of four corners made from the vertex number: no vertex buffer needed.
constexpr const char* kVertexShader = R"(#version 330 core
uniform vec4 sourceRect;
out vec2 uv;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  uv = mix(sourceRect.xy, sourceRect.zw, corner);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The clamp keeps linear filtering from reaching the pixels beyond the region.
constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D backBuffer;
uniform vec4 clampRect;
in vec2 uv;
out vec4 fragColour;
void main() {
  fragColour = vec4(texture(backBuffer, clamp(uv, clampRect.xy, clampRect.zw)).rgb, 1.0);
}
)";

// Clamp-to-edge wrapping keeps filtering at the texture's border from mixing in texels from the
// opposite side.
GLuint makeSampler(GLint filter) {
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return sampler;
}

// One byte of a packed colour scaled to 0..1: for 0x00336699, shift 0 gives 0x99/255, about 0.6.
float channel(std::uint32_t colour, int shift) {
  return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
}

}  // namespace

GlPresentPass::GlPresentPass()
    : program_(linkProgram(kVertexShader, kFragmentShader)),
      nearest_(makeSampler(GL_NEAREST)),
      linear_(makeSampler(GL_LINEAR)) {
  // Core profile draws need a bound vertex array even though the shader reads no attributes.
  glGenVertexArrays(1, &vertexArray_);
  sourceRect_ = glGetUniformLocation(program_, "sourceRect");
  clampRect_ = glGetUniformLocation(program_, "clampRect");
  // The program must be current to set its sampler uniform, which is fixed to unit 0 here because
  // draw binds the texture there.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "backBuffer"), 0);
}

GlPresentPass::~GlPresentPass() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteSamplers(1, &nearest_);
  glDeleteSamplers(1, &linear_);
  glDeleteProgram(program_);
}

void GlPresentPass::draw(GLuint colour, const GlFramebuffer& backBuffer, const Presentation& p) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glViewport(0, 0, p.clientWidth, p.clientHeight);
  // The window colour is a game colour, 0x00BBGGRR.
  glClearColor(channel(p.windowColour, 0), channel(p.windowColour, 8), channel(p.windowColour, 16), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // With an empty region or placement the window is still cleared but nothing is sampled, and the
  // modulo test below never divides by zero.
  if (p.regionWidth <= 0 || p.regionHeight <= 0 || p.placementWidth <= 0 || p.placementHeight <= 0) return;

  // Whole scale factors keep every pixel sharp; anything else is smoothed.
  const bool whole = p.placementWidth % p.regionWidth == 0 && p.placementHeight % p.regionHeight == 0;
  const auto tw = static_cast<float>(backBuffer.width);
  const auto th = static_cast<float>(backBuffer.height);
  const auto rw = static_cast<float>(p.regionWidth);
  const auto rh = static_cast<float>(p.regionHeight);
  glUseProgram(program_);
  // The window's rows count upwards, the back buffer's downwards.
  glUniform4f(sourceRect_, 0, rh / th, rw / tw, 0);
  // Half a texel in from each edge of the region, e.g. 0.5/512 to 319.5/512 across.
  glUniform4f(clampRect_, 0.5f / tw, 0.5f / th, (rw - 0.5f) / tw, (rh - 0.5f) / th);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour);
  glBindSampler(0, whole ? nearest_ : linear_);
  // Placement y counts down from the top of the client area: a client height of 600, placement y
  // of 60 and height of 480 give a viewport starting 60 rows up.
  glViewport(p.placementX, p.clientHeight - p.placementY - p.placementHeight, p.placementWidth,
             p.placementHeight);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace tessaly::graphics::opengl
