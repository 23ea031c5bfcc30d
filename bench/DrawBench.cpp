// Quads per second through the runner's drawing path (drawTextureQuad, what draw_sprite_ext does
// per call) against a minimal OpenGL program that draws the same quads in one draw call, and the
// resident memory of a game holding 100 MB of sprite images with their textures.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "graphics/Quads.h"
#include "platform/Window.h"

namespace {

using namespace tessaly;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSprite = 16;

std::unique_ptr<platform::Window> windowWithContext() {
  auto window = platform::openGameWindow(true, kWidth, kHeight);
  window->openContext();
  return window;
}

// A round sprite of side x side pixels with a soft edge, so blending does real work.
std::vector<std::uint32_t> spriteImage(std::uint32_t tint, int side = kSprite) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int dx = 2 * x - side + 1;
      const int dy = 2 * y - side + 1;
      const int inside = std::max(0, side * side - dx * dx - dy * dy);
      const auto alpha = static_cast<std::uint32_t>(std::min(255, inside * 512 / (side * side)));
      pixels[static_cast<std::size_t>(y * side + x)] = alpha << 24 | tint;
    }
  return pixels;
}

// Sprite positions spread over the window, the same for both programs.
struct Placements {
  explicit Placements(std::int64_t count) {
    std::uint32_t seed = 12345;
    for (std::int64_t i = 0; i < count; ++i) {
      seed = seed * 1664525u + 1013904223u;
      x.push_back(static_cast<float>(seed % (kWidth - kSprite)) + kSprite / 2);
      seed = seed * 1664525u + 1013904223u;
      y.push_back(static_cast<float>(seed % (kHeight - kSprite)) + kSprite / 2);
    }
  }
  std::vector<float> x;
  std::vector<float> y;
};

constexpr std::array<std::uint32_t, 4> kTints = {0xFF4080, 0x80FF40, 0x4080FF, 0xFFFF40};
// Image sides when the interleaved textures differ in size; all are drawn 16 x 16 on the screen.
constexpr std::array<int, 4> kSides = {16, 8, 32, 64};

// The runner's graphics state on an OpenGL device in a headless window of the benchmark's size.
struct RunnerGraphics {
  RunnerGraphics() {
    g.setDevice(device.get());
    g.setRegion(kWidth, kHeight);
  }
  ~RunnerGraphics() { g.setDevice(nullptr); }
  std::unique_ptr<platform::Window> window = windowWithContext();
  std::unique_ptr<graphics::Device> device = graphics::createOpenGlDevice();
  std::vector<std::string> backgroundNames, fontNames;
  graphics::Graphics g{backgroundNames, fontNames};
};

// The runner's path: the device behind the graphics state, as a game draws sprites. Arguments:
// quads per frame, textures interleaved, and whether those textures differ in size.
void BM_RunnerQuads(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const auto textureCount = static_cast<std::size_t>(state.range(1));
  const bool sizesDiffer = state.range(2) != 0;
  RunnerGraphics runner;
  graphics::Graphics& g = runner.g;
  graphics::Device* device = runner.device.get();
  std::vector<std::int32_t> textures;
  std::vector<graphics::QuadPlacement> placements;
  for (std::size_t i = 0; i < textureCount; ++i) {
    const int side = sizesDiffer ? kSides[i] : kSprite;
    textures.push_back(g.textures.fromPixels(side, side, spriteImage(kTints[i], side)));
    const double scale = static_cast<double>(kSprite) / side;
    placements.push_back({.xorigin = side / 2.0, .yorigin = side / 2.0, .xscale = scale, .yscale = scale});
  }
  const Placements at(count);
  for (auto _ : state) {
    device->clear(0xFF000000, true, false);
    for (std::int64_t i = 0; i < count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const std::size_t t = k % textureCount;
      graphics::QuadPlacement placement = placements[t];
      placement.x = at.x[k];
      placement.y = at.y[k];
      graphics::drawTextureQuad(g, textures[t], graphics::wholeImage(g, textures[t]), placement,
                                graphics::QuadColours{});
    }
    // Reading a pixel waits until the rasteriser has drawn the whole frame.
    benchmark::DoNotOptimize(device->readPixels(0, 0, 0, 1, 1));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

constexpr const char* kMinimalVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 colour;
out vec2 vTexCoord;
out vec4 vColour;
void main() {
  gl_Position = vec4(position.x / 320.0 - 1.0, 1.0 - position.y / 240.0, 0.0, 1.0);
  vTexCoord = texCoord;
  vColour = colour;
}
)";

constexpr const char* kMinimalFragmentShader = R"(#version 330 core
uniform sampler2D image;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = texture(image, vTexCoord) * vColour; }
)";

struct MinimalVertex {
  float x, y, u, v;
  std::uint32_t colour;
};

GLuint shader(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// The least a program can do for the same picture: one texture, the quads' vertices built per
// frame into one buffer, one draw call, the same blending and filtering into a framebuffer of
// the same size.
void BM_MinimalQuads(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const auto window = windowWithContext();
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader(GL_VERTEX_SHADER, kMinimalVertexShader));
  glAttachShader(program, shader(GL_FRAGMENT_SHADER, kMinimalFragmentShader));
  glLinkProgram(program);
  glUseProgram(program);

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const std::vector<std::uint32_t> image = spriteImage(kTints[0]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSprite, kSprite, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
               image.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GLuint colour = 0;
  GLuint framebuffer = 0;
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glViewport(0, 0, kWidth, kHeight);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  GLuint vertexArray = 0;
  std::array<GLuint, 2> buffers{};
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(2, buffers.data());
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(MinimalVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MinimalVertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MinimalVertex),
                        reinterpret_cast<void*>(16));
  std::vector<std::uint32_t> indices;
  for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(count); ++q)
    indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);

  const Placements at(count);
  std::vector<MinimalVertex> vertices(static_cast<std::size_t>(count) * 4);
  std::uint32_t pixel = 0;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
      const float left = at.x[k] - kSprite / 2 - 0.5f;
      const float top = at.y[k] - kSprite / 2 - 0.5f;
      MinimalVertex* v = &vertices[4 * k];
      v[0] = {left, top, 0, 0, 0xFFFFFFFF};
      v[1] = {left + kSprite, top, 1, 0, 0xFFFFFFFF};
      v[2] = {left + kSprite, top + kSprite, 1, 1, 0xFFFFFFFF};
      v[3] = {left, top + kSprite, 0, 1, 0xFFFFFFFF};
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MinimalVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    benchmark::DoNotOptimize(pixel);
  }
  state.SetItemsProcessed(state.iterations() * count);
  glDeleteBuffers(2, buffers.data());
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteFramebuffers(1, &framebuffer);
  std::array<GLuint, 2> textures = {texture, colour};
  glDeleteTextures(2, textures.data());
  glDeleteProgram(program);
}

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// A game's sprites: 400 images of 256 x 256 (100 MB of pixels) kept in memory as the sprite
// resources keep them, each with its texture, each drawn once so the driver holds it for real.
void BM_SpriteMemory(benchmark::State& state) {
  constexpr int kSide = 256;
  constexpr int kImages = 400;
  RunnerGraphics runner;
  graphics::Graphics& g = runner.g;
  graphics::Device* device = runner.device.get();
  device->readPixels(0, 0, 0, 1, 1);
  const double start = residentMegabytes();
  std::vector<std::vector<std::uint32_t>> images;
  double withImages = 0;
  double withTextures = 0;
  for (auto _ : state) {
    for (int i = 0; i < kImages; ++i)
      images.emplace_back(static_cast<std::size_t>(kSide * kSide),
                          0xFF000000u | static_cast<std::uint32_t>(i));
    withImages = residentMegabytes();
    for (const auto& image : images) {
      const std::int32_t id = g.textures.fromPixels(kSide, kSide, image);
      graphics::drawTextureQuad(g, id, graphics::wholeImage(g, id), {}, graphics::QuadColours{});
    }
    device->readPixels(0, 0, 0, 1, 1);
    withTextures = residentMegabytes();
  }
  state.counters["rss_start_MB"] = start;
  state.counters["images_MB"] = withImages - start;
  state.counters["textures_MB"] = withTextures - withImages;
}

}  // namespace

BENCHMARK(BM_RunnerQuads)
    ->Args({10000, 1, 0})
    ->Args({50000, 1, 0})
    ->Args({10000, 4, 0})
    ->Args({50000, 4, 0})
    ->Args({10000, 4, 1})
    ->Args({50000, 4, 1})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalQuads)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
