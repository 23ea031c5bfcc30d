#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>

namespace tessaly::graphics::opengl {

enum class Texturing : std::uint8_t { None, Modulate, Replace };

// What a batch needs of the pipeline the old fixed-function device had. Each combination is a
// program of its own, so the common case (one texture times colour, no fog) runs the shortest
// shader: on a software rasteriser every instruction per pixel counts.
struct ProgramKey {
  Texturing texturing = Texturing::None;
  int slots = 0;  // textures the batch samples (1..8), 0 without texture
  bool alphaTest = false;
  bool fog = false;
  bool flat = false;
};

// A linked program with its uniforms and the values it was last given.
struct GlProgram {
  GLuint id = 0;
  GLint roomToClip = -1;
  GLint fogFromW = -1;
  GLint fogColour = -1;
  GLint fogEnd = -1;
  GLint fogScale = -1;
  std::uint64_t transformSerial = 0;
  std::uint64_t fogSerial = 0;
};

class GlPrograms {
 public:
  GlPrograms() = default;
  GlPrograms(const GlPrograms&) = delete;
  GlPrograms& operator=(const GlPrograms&) = delete;
  ~GlPrograms();

  // Compiled on first use; throws std::runtime_error with the driver's log when that fails.
  GlProgram& get(const ProgramKey& key);

 private:
  static constexpr std::size_t kCount = 3 * 9 * 2 * 2 * 2;
  std::array<std::unique_ptr<GlProgram>, kCount> programs_;
};

// Compiles and links a vertex and a fragment shader; throws std::runtime_error on failure.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace tessaly::graphics::opengl
