/*
 * Builds shader programs for each ProgramKey by prefixing shared vertex and fragment sources with
 * a #define header, so preprocessor conditions strip out texturing, alpha test and fog that a key
 * does not ask for. get compiles a variant on first request and caches it in a fixed array indexed
 * by the key. linkProgram does the compiling and linking for these variants and for other passes,
 * throwing with the driver's log on failure.
 */
#include "graphics/opengl/GlPrograms.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tessaly::graphics::opengl {

namespace {

// The sample attribute packs the texture slot into its low eight bits and the array layer above
// them.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in uint sample;
uniform mat4 roomToClip;
SHADING out vec4 vColour;
#if TEXTURING
out vec2 vTexCoord;
flat out uint vSlot;
flat out float vLayer;
#endif
#if FOG
uniform bool fogFromW;
out float vFogDepth;
#endif
void main() {
  vec4 clip = roomToClip * vec4(position, 1.0);
  gl_Position = clip;
  vColour = colour;
#if TEXTURING
  vTexCoord = texCoord;
  vSlot = sample & 255u;
  vLayer = float(sample >> 8);
#endif
#if FOG
  // The old device's table fog: eye distance (w) under a perspective projection, device depth otherwise.
  vFogDepth = fogFromW ? clip.w : (clip.z / clip.w + 1.0) * 0.5;
#endif
}
)";

constexpr const char* kFragmentDeclarations = R"(
SHADING in vec4 vColour;
#if TEXTURING
in vec2 vTexCoord;
flat in uint vSlot;
flat in float vLayer;
uniform sampler2DArray textures[SLOTS];
#endif
#if FOG
in float vFogDepth;
uniform vec3 fogColour;
uniform float fogEnd;
uniform float fogScale;
#endif
out vec4 fragColour;
)";

constexpr const char* kFragmentMain = R"(
void main() {
#if TEXTURING == 1
  vec4 c = texel() * vColour;
#elif TEXTURING == 2
  vec4 c = texel();
#else
  vec4 c = vColour;
#endif
#if ALPHA_TEST
  if (c.a < 0.5 / 255.0) discard;
#endif
#if FOG
  c.rgb = mix(fogColour, c.rgb, clamp((fogEnd - vFogDepth) * fogScale, 0.0, 1.0));
#endif
  fragColour = c;
}
)";

// GLSL 3.30 indexes sampler arrays with constants only, hence one case per slot.
std::string texelFunction(int slots) {
  // With no slots nothing is emitted, so texel() exists only in variants that sample a texture.
  if (slots == 0) return "";
  auto fetch = [](int slot) {
    return "return texture(textures[" + std::to_string(slot) + "], vec3(vTexCoord, vLayer));\n";
  };
  if (slots == 1) return "vec4 texel() { " + fetch(0) + "}\n";
  std::string f = "vec4 texel() {\n  switch (vSlot) {\n";
  // For three slots: cases 0u and 1u fetch from textures[0] and textures[1], and any other vSlot
  // falls through to textures[2] as the default.
  for (int i = 0; i < slots - 1; ++i) f += "    case " + std::to_string(i) + "u: " + fetch(i);
  f += "    default: " + fetch(slots - 1) + "  }\n}\n";
  return f;
}

// The #version line must come first, so this header is prepended to each stage; SHADING gives
// vColour the same flat or smooth qualifier in both stages so they link.
std::string header(const ProgramKey& key) {
  return "#version 330 core\n#define TEXTURING " + std::to_string(static_cast<int>(key.texturing)) +
         "\n#define SLOTS " + std::to_string(key.slots) + "\n#define ALPHA_TEST " +
         (key.alphaTest ? "1" : "0") + "\n#define FOG " + (key.fog ? "1" : "0") + "\n#define SHADING " +
         (key.flat ? "flat" : "smooth") + "\n";
}

GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // One extra byte keeps the log terminated even when the driver reports a length of zero.
  std::vector<char> log(static_cast<std::size_t>(length) + 1);
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  throw std::runtime_error(std::string("shader: ") + log.data());
}

// Mixed-radix index over 3 texturing modes, 9 slot counts (0..8) and three flags. Modulate, 2
// slots, alpha test, no fog, flat gives (((1*9+2)*2+1)*2+0)*2+1 = 93; the largest key gives 215,
// the last of 216 entries.
std::size_t indexOf(const ProgramKey& key) {
  return (((static_cast<std::size_t>(key.texturing) * 9 + static_cast<std::size_t>(key.slots)) * 2 +
           key.alphaTest) *
              2 +
          key.fog) *
             2 +
         key.flat;
}

}  // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    // If the fragment stage fails, the vertex shader already compiled is deleted before the
    // exception goes on.
    fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting attached shaders only marks them; they are freed along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length) + 1);
  glGetProgramInfoLog(program, length, nullptr, log.data());
  glDeleteProgram(program);
  throw std::runtime_error(std::string("shader program: ") + log.data());
}

GlPrograms::~GlPrograms() {
  for (const auto& program : programs_)
    if (program) glDeleteProgram(program->id);
}

GlProgram& GlPrograms::get(const ProgramKey& key) {
  std::unique_ptr<GlProgram>& slot = programs_[indexOf(key)];
  // A failed build throws before the slot is filled, so the next call for the same key tries
  // again.
  if (slot) return *slot;
  const std::string head = header(key);
  const std::string vertex = head + kVertexShader;
  const std::string fragment = head + kFragmentDeclarations + texelFunction(key.slots) + kFragmentMain;
  auto program = std::make_unique<GlProgram>();
  program->id = linkProgram(vertex.c_str(), fragment.c_str());
  // Uniforms a variant leaves out come back as -1, and OpenGL ignores uniform calls at location
  // -1, so callers need not check the key.
  program->roomToClip = glGetUniformLocation(program->id, "roomToClip");
  program->fogFromW = glGetUniformLocation(program->id, "fogFromW");
  program->fogColour = glGetUniformLocation(program->id, "fogColour");
  program->fogEnd = glGetUniformLocation(program->id, "fogEnd");
  program->fogScale = glGetUniformLocation(program->id, "fogScale");
  // Leaves this program in use; element i of the sampler array reads texture unit i, for up to
  // eight slots.
  glUseProgram(program->id);
  const std::array<GLint, 8> units = {0, 1, 2, 3, 4, 5, 6, 7};
  if (key.slots > 0) glUniform1iv(glGetUniformLocation(program->id, "textures"), key.slots, units.data());
  slot = std::move(program);
  return *slot;
}

}  // namespace tessaly::graphics::opengl
