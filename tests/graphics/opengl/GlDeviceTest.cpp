#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "graphics/Colour.h"
#include "graphics/Device.h"
#include "graphics/Graphics.h"
#include "graphics/Projection.h"
#include "graphics/Quads.h"
#include "platform/Window.h"

using namespace tessaly;
using namespace tessaly::graphics;

namespace {

constexpr int kSize = 64;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The smallest rectangle holding every pixel that is not `background`, as first and last
// column and row.
struct Box {
  int left = kSize;
  int top = kSize;
  int right = -1;
  int bottom = -1;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
}

std::array<Vertex, 4> quad(float left, float top, float right, float bottom, std::uint32_t colour) {
  return {Vertex{left, top, 0, colour}, Vertex{right, top, 0, colour}, Vertex{right, bottom, 0, colour},
          Vertex{left, bottom, 0, colour}};
}

std::string hex(std::uint32_t argb) {
  std::array<char, 11> text{};
  std::snprintf(text.data(), text.size(), "0x%08X", argb);
  return text.data();
}

int channelOf(std::uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}

// Colours may differ by one step where the GPU rounds a blend differently.
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected) {
  for (const int shift : {0, 8, 16, 24})
    if (std::abs(channelOf(actual, shift) - channelOf(expected, shift)) > 1)
      return ::testing::AssertionFailure() << hex(actual) << " is not " << hex(expected);
  return ::testing::AssertionSuccess();
}

class GlDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      window_ = platform::openGameWindow(true, kSize, kSize);
      window_->openContext();
    } catch (const std::exception& e) {
      unavailable_ = e.what();
    }
  }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context: " << unavailable_;
    device = createOpenGlDevice();
    g.setDevice(device.get());
    g.setRegion(kSize, kSize);
    RenderState state;
    state.interpolate = false;
    g.setState(state);
    device->clear(kBlack, true, true);
  }
  void TearDown() override { g.setDevice(nullptr); }

  void fill(float left, float top, float right, float bottom, std::uint32_t colour) {
    device->draw(Primitive::TriangleFan, 0, Addressing::Clamp, quad(left, top, right, bottom, colour));
  }
  std::uint32_t pixel(int x, int y, TextureHandle target = 0) {
    return device->readPixels(target, x, y, 1, 1)[0];
  }
  Box boxOf(std::uint32_t background = kBlack) {
    const std::vector<std::uint32_t> pixels = device->readPixels(0, 0, 0, kSize, kSize);
    Box box;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (pixels[static_cast<std::size_t>(y * kSize + x)] != background)
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                 std::max(box.bottom, y)};
    return box;
  }
  // A 16 x 16 image whose every texel differs from the others.
  std::int32_t numberedTexture() {
    std::vector<std::uint32_t> pixels(16 * 16);
    for (std::uint32_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000 | (i % 16) * 16 << 16 | (i / 16) * 16 << 8 | 0x40;
    return g.textures.fromPixels(16, 16, pixels);
  }
  static std::uint32_t numbered(int i, int j) {
    return 0xFF000040 | static_cast<std::uint32_t>(i * 16) << 16 | static_cast<std::uint32_t>(j * 16) << 8;
  }

  static inline std::unique_ptr<platform::Window> window_;
  static inline std::string unavailable_;
  std::unique_ptr<Device> device;
  std::vector<std::string> backgroundNames, fontNames;
  Graphics g{backgroundNames, fontNames};
};

TEST_F(GlDeviceTest, EdgesOnPixelCentresBelongToTheLeftAndTopOnly) {
  struct Case {
    float left, top, right, bottom;
    Box covered;
  } cases[] = {
      {9.5f, 9.5f, 20.5f, 20.5f, {10, 10, 20, 20}},  // edges between pixels
      {10, 10, 20.01f, 20.01f, {10, 10, 20, 20}},    // draw_rectangle's corners
      {10, 10, 20, 20, {10, 10, 19, 19}},            // every edge through pixel centres
      {-5, -5, 0, 0, {0, 0, -1, -1}},                // only right and bottom edges reach the target
  };
  for (const Case& c : cases) {
    device->clear(kBlack, true, false);
    fill(c.left, c.top, c.right, c.bottom, kRed);
    const Box expected = c.covered.right < 0 ? Box{} : c.covered;
    EXPECT_EQ(boxOf(), expected) << c.left << ", " << c.top << " to " << c.right << ", " << c.bottom;
  }
  // Two triangles sharing a diagonal through pixel centres cover each of them exactly once.
  device->clear(kBlack, true, false);
  RenderState add = g.state();
  add.destinationBlend = 2;
  g.setState(add);
  const std::array<Vertex, 6> halves = {Vertex{10, 10, 0, 0xFF800000}, Vertex{30, 10, 0, 0xFF800000},
                                        Vertex{30, 30, 0, 0xFF800000}, Vertex{10, 10, 0, 0xFF800000},
                                        Vertex{30, 30, 0, 0xFF800000}, Vertex{10, 30, 0, 0xFF800000}};
  device->draw(Primitive::TriangleList, 0, Addressing::Clamp, halves);
  for (int i = 10; i < 30; ++i) EXPECT_EQ(pixel(i, i), 0xFF800000) << "diagonal pixel " << i;
  EXPECT_EQ(boxOf(), (Box{10, 10, 29, 29}));
}

TEST_F(GlDeviceTest, PointsAndLinesLandOnTheirPixels) {
  const std::array<Vertex, 1> point = {Vertex{5, 5, 0, kRed}};
  device->draw(Primitive::PointList, 0, Addressing::Clamp, point);
  // A strip of two lines, each from its first pixel up to but not including its last.
  const std::array<Vertex, 3> strip = {Vertex{10, 10, 0, kGreen}, Vertex{20, 10, 0, kGreen},
                                       Vertex{20, 20, 0, kGreen}};
  device->draw(Primitive::LineStrip, 0, Addressing::Clamp, strip);
  EXPECT_EQ(pixel(5, 5), kRed);
  EXPECT_EQ(device->readPixels(0, 9, 10, 12, 1),
            (std::vector<std::uint32_t>{kBlack, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen, kGreen,
                                        kGreen, kGreen, kGreen, kGreen}));
  EXPECT_EQ(pixel(20, 19), kGreen);
  EXPECT_EQ(pixel(20, 20), kBlack);
  EXPECT_EQ(boxOf(), (Box{5, 5, 20, 19}));
}

TEST_F(GlDeviceTest, TexelsLandOnTheirPixelsUnscaledAndRotated) {
  const std::int32_t texture = numberedTexture();
  ASSERT_GE(texture, 0);
  for (const bool linear : {false, true}) {
    RenderState state = g.state();
    state.interpolate = linear;
    g.setState(state);
    device->clear(kBlack, true, false);
    drawTextureQuad(g, texture, wholeImage(g, texture), {.x = 20, .y = 30}, {});
    const std::vector<std::uint32_t> pixels = device->readPixels(0, 20, 30, 16, 16);
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i)
        ASSERT_EQ(pixels[static_cast<std::size_t>(j * 16 + i)], numbered(i, j))
            << i << ", " << j << " linear " << linear;
    EXPECT_EQ(boxOf(), (Box{20, 30, 35, 45}));
  }
  // A quarter turn counter-clockwise about the anchor: texel (i, j) goes to (x + j, y - i).
  RenderState nearest = g.state();
  nearest.interpolate = false;
  g.setState(nearest);
  device->clear(kBlack, true, false);
  drawTextureQuad(g, texture, wholeImage(g, texture), {.x = 20, .y = 40, .angle = 90}, {});
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) ASSERT_EQ(pixel(20 + j, 40 - i), numbered(i, j)) << i << ", " << j;
  EXPECT_EQ(boxOf(), (Box{20, 25, 35, 40}));
}

TEST_F(GlDeviceTest, TheExtraEdgeColumnAndRowKeepScaledEdgesInTheImageColour) {
  // A 3 x 3 image in a 4 x 4 texture, stretched eight times with linear filtering: without the
  // repeated column and row the right and bottom edges would fade into the unused texels.
  const std::vector<std::uint32_t> red(9, kRed);
  const std::int32_t texture = g.textures.fromPixels(3, 3, red);
  RenderState state = g.state();
  state.interpolate = true;
  g.setState(state);
  drawTextureQuad(g, texture, wholeImage(g, texture), {.x = 10, .y = 10, .xscale = 8, .yscale = 8}, {});
  const std::vector<std::uint32_t> pixels = device->readPixels(0, 10, 10, 24, 24);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    ASSERT_EQ(pixels[i], kRed) << "pixel " << i % 24 << ", " << i / 24;
}

TEST_F(GlDeviceTest, BlendFactorsFollowTheirNumbers) {
  struct Case {
    const char* mode;
    std::int32_t source, destination;
    std::uint32_t expected;  // a half-transparent 0x80FF4000 over opaque 0xFF2060A0
  } cases[] = {
      {"normal", 5, 6, 0xFF905050},    // src * a + dst * (1 - a)
      {"add", 5, 2, 0xFFA080A0},       // src * a + dst
      {"subtract", 1, 4, 0xFF0048A0},  // dst * (1 - src)
      {"max", 5, 4, 0xFF8068A0},       // src * a + dst * (1 - src)
  };
  for (const Case& c : cases) {
    RenderState state = g.state();
    state.sourceBlend = 2;
    state.destinationBlend = 1;
    g.setState(state);
    fill(0, 0, 8, 8, 0xFF2060A0);
    state.sourceBlend = c.source;
    state.destinationBlend = c.destination;
    g.setState(state);
    fill(0, 0, 8, 8, 0x80FF4000);
    EXPECT_TRUE(near(pixel(4, 4) | 0xFF000000, c.expected)) << c.mode;
  }
}

TEST_F(GlDeviceTest, TransparentPixelsHideNothingWithDepthTest) {
  RenderState state = g.state();
  state.depthTest = true;
  g.setState(state);
  device->clear(kBlack, false, true);
  // The near quad is fully transparent: it must not keep the far one from being drawn.
  device->draw(Primitive::TriangleFan, 0, Addressing::Clamp, quad(0, 0, 16, 16, 0x00FFFFFF));
  std::array<Vertex, 4> far = quad(0, 0, 16, 16, kGreen);
  for (Vertex& v : far) v.z = 100;
  device->draw(Primitive::TriangleFan, 0, Addressing::Clamp, far);
  EXPECT_EQ(pixel(8, 8), kGreen);
  // An opaque near quad hides what is drawn behind it later.
  fill(16, 0, 32, 16, kRed);
  for (Vertex& v : far) v.x += 16;
  device->draw(Primitive::TriangleFan, 0, Addressing::Clamp, far);
  EXPECT_EQ(pixel(24, 8), kRed);
}

TEST_F(GlDeviceTest, LinearFogFollowsTheDepthOfTheParallelProjection) {
  // The two-dimensional projection puts depth 0 half way between its near and far planes.
  struct Case {
    float start, end;
    std::uint32_t expected;
  } cases[] = {
      {0, 1, 0xFF8080FF}, {0.4f, 0.45f, 0xFF0000FF}, {0.6f, 1, kOpaqueWhite}, {0.45f, 0.45f, 0xFF0000FF}};
  for (const Case& c : cases) {
    RenderState state = g.state();
    state.fog = true;
    state.fogColour = 0xFF0000FF;
    state.fogStart = c.start;
    state.fogEnd = c.end;
    g.setState(state);
    fill(0, 0, 8, 8, kOpaqueWhite);
    EXPECT_TRUE(near(pixel(4, 4), c.expected)) << c.start << " to " << c.end;
  }
}

TEST_F(GlDeviceTest, FlatShadingTakesTheColourOfEachTrianglesLeadingVertex) {
  struct Case {
    Primitive kind;
    std::array<Vertex, 4> corners;
    int firstX, firstY, secondX, secondY;  // a pixel inside each of the two triangles
    std::uint32_t first, second;
  };
  const std::uint32_t white = 0xFFFFFFFF;
  const Case cases[] = {
      // fan (0, 1, 2), (0, 2, 3): the hub is shared, so the first rim vertex leads
      {Primitive::TriangleFan,
       {Vertex{0, 0, 0, kRed}, Vertex{32, 0, 0, kGreen}, Vertex{32, 32, 0, kBlue}, Vertex{0, 32, 0, white}},
       24,
       4,
       4,
       28,
       kGreen,
       kBlue},
      // strip (0, 1, 2), (1, 2, 3)
      {Primitive::TriangleStrip,
       {Vertex{0, 0, 0, kRed}, Vertex{32, 0, 0, kGreen}, Vertex{0, 32, 0, kBlue}, Vertex{32, 32, 0, white}},
       4,
       4,
       28,
       28,
       kRed,
       kGreen},
  };
  for (const Case& c : cases) {
    RenderState state = g.state();
    state.gouraud = false;
    g.setState(state);
    device->draw(c.kind, 0, Addressing::Clamp, c.corners);
    EXPECT_EQ(pixel(c.firstX, c.firstY), c.first);
    EXPECT_EQ(pixel(c.secondX, c.secondY), c.second);
    state.gouraud = true;
    g.setState(state);
    device->draw(c.kind, 0, Addressing::Clamp, c.corners);
    EXPECT_NE(pixel(c.firstX, c.firstY), c.first) << "Gouraud shading blends the corners";
  }
}

TEST_F(GlDeviceTest, CullingDropsTrianglesCounterClockwiseOnScreen) {
  RenderState state = g.state();
  state.culling = true;
  g.setState(state);
  // Top-left, bottom-left, top-right turns counter-clockwise as the player sees it.
  const std::array<Vertex, 3> counterClockwise = {Vertex{0, 0, 0, kRed}, Vertex{0, 20, 0, kRed},
                                                  Vertex{20, 0, 0, kRed}};
  device->draw(Primitive::TriangleList, 0, Addressing::Clamp, counterClockwise);
  EXPECT_EQ(boxOf(), Box{});
  const std::array<Vertex, 3> clockwise = {counterClockwise[0], counterClockwise[2], counterClockwise[1]};
  device->draw(Primitive::TriangleList, 0, Addressing::Clamp, clockwise);
  EXPECT_EQ(pixel(2, 2), kRed);
}

TEST_F(GlDeviceTest, BatchedDrawsKeepTheirOrderAcrossTexturesAndStates) {
  // Eleven textures of eleven sizes (more than one batch can sample), and three of one size,
  // drawn over each other in turn: the last drawn wins.
  const std::array<std::array<int, 2>, 14> sizes = {{{1, 1},
                                                     {1, 2},
                                                     {2, 1},
                                                     {2, 2},
                                                     {4, 1},
                                                     {1, 4},
                                                     {4, 2},
                                                     {2, 4},
                                                     {4, 4},
                                                     {8, 1},
                                                     {1, 8},
                                                     {8, 8},
                                                     {8, 8},
                                                     {8, 8}}};
  std::vector<std::int32_t> textures;
  for (std::uint32_t i = 0; i < sizes.size(); ++i) {
    const auto [w, h] = sizes[i];
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), 0xFF000000 | (i * 16) << 16);
    textures.push_back(g.textures.fromPixels(w, h, pixels));
  }
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < textures.size(); ++i) {
      const std::int32_t t = textures[(i + static_cast<std::size_t>(round)) % textures.size()];
      const ImagePart image = wholeImage(g, t);
      drawTextureQuad(g, t, image, {.x = 4, .y = 4, .xscale = 16 / image.width, .yscale = 16 / image.height},
                      {});
    }
  EXPECT_EQ(pixel(5, 5), 0xFF000000u | 1u * 16 << 16);
  EXPECT_EQ(pixel(19, 19), 0xFF000000u | 1u * 16 << 16);
  // A state change between draws applies to the later one only.
  fill(20, 0, 30, 10, kRed);
  RenderState add = g.state();
  add.destinationBlend = 2;
  g.setState(add);
  fill(20, 0, 30, 10, kBlue);
  EXPECT_EQ(pixel(25, 5), 0xFFFF00FF);
  // Texture blending off shows the texture alone; wrapping repeats it.
  add.destinationBlend = 6;
  add.textureBlend = false;
  g.setState(add);
  drawTextureQuad(g, textures[3], wholeImage(g, textures[3]), {.x = 40, .y = 40}, QuadColours::all(kGreen));
  EXPECT_EQ(pixel(40, 40), 0xFF300000);
  const std::vector<std::uint32_t> stripes = {kRed, kBlue, kRed, kBlue};
  const std::int32_t striped = g.textures.fromPixels(2, 2, stripes);
  const std::array<Vertex, 4> twice = {Vertex{39.5f, 49.5f, 0, 0, 0, 0}, Vertex{43.5f, 49.5f, 0, 0, 2, 0},
                                       Vertex{43.5f, 50.5f, 0, 0, 2, 1}, Vertex{39.5f, 50.5f, 0, 0, 0, 1}};
  g.draw(Primitive::TriangleFan, striped, Addressing::Wrap, twice);
  EXPECT_EQ(device->readPixels(0, 40, 50, 4, 1), (std::vector<std::uint32_t>{kRed, kBlue, kRed, kBlue}));
}

TEST_F(GlDeviceTest, TexturesStartTransparentWhereTheirImageEnds) {
  // The green texture takes the place the red one left beside the one kept; its image covers
  // 6 x 6 texels of 8 x 8 (the image and the repeated edge), and the rest must not show red.
  const std::vector<std::uint32_t> red(64, kRed);
  const std::int32_t kept = g.textures.fromPixels(8, 8, red);
  g.textures.free(g.textures.fromPixels(8, 8, red));
  const std::vector<std::uint32_t> green(25, kGreen);
  const std::int32_t texture = g.textures.fromPixels(5, 5, green);
  const std::array<Vertex, 4> whole = {
      Vertex{-0.5f, -0.5f, 0, kOpaqueWhite, 0, 0}, Vertex{7.5f, -0.5f, 0, kOpaqueWhite, 1, 0},
      Vertex{7.5f, 7.5f, 0, kOpaqueWhite, 1, 1}, Vertex{-0.5f, 7.5f, 0, kOpaqueWhite, 0, 1}};
  g.draw(Primitive::TriangleFan, texture, Addressing::Clamp, whole);
  EXPECT_EQ(pixel(5, 5), kGreen);
  EXPECT_EQ(pixel(6, 6), kBlack);
  EXPECT_EQ(pixel(7, 0), kBlack);
  g.textures.free(kept);
}

TEST_F(GlDeviceTest, ClearsStayInsideTheViewport) {
  g.setViewport(10, 20, 30, 5);
  device->clear(kRed, true, false);
  EXPECT_EQ(boxOf(), (Box{10, 20, 39, 24}));
  EXPECT_EQ(pixel(10, 20), kRed);
}

TEST_F(GlDeviceTest, RenderTargetsAreDrawnReadCopiedAndSampledTopRowFirst) {
  const std::int32_t surface = g.textures.create(32, 32, true);
  ASSERT_GE(surface, 0);
  const TextureHandle target = g.textures.handle(surface);
  EXPECT_EQ(pixel(0, 0, target), 0u) << "a new target is transparent black";
  device->setRenderTarget(target);
  g.setViewport(0, 0, 32, 32);
  g.setProjection(0, 0, 32, 32, 0);
  device->clear(kBlue, true, false);
  fill(3.5f, 1.5f, 7.5f, 5.5f, kRed);  // pixels 4..7 by 2..5
  device->setRenderTarget(0);
  g.setViewport(0, 0, kSize, kSize);
  g.setProjection(0, 0, kSize, kSize, 0);

  const std::vector<std::uint32_t> corner = device->readPixels(target, 3, 1, 2, 2);
  EXPECT_EQ(corner, (std::vector<std::uint32_t>{kBlue, kBlue, kBlue, kRed}));
  EXPECT_EQ(boxOf(), Box{}) << "the back buffer is untouched";

  device->copyPixels(0, 40, 40, target, 4, 2, 8, 8);
  EXPECT_EQ(boxOf(), (Box{40, 40, 47, 47}));
  EXPECT_EQ(pixel(43, 43), kRed);
  EXPECT_EQ(pixel(44, 44), kBlue);

  device->clear(kBlack, true, false);
  drawTextureQuad(g, surface, wholeImage(g, surface), {.x = 10, .y = 20}, {});
  EXPECT_EQ(pixel(13, 21), kBlue);
  EXPECT_EQ(pixel(14, 22), kRed);
  EXPECT_EQ(pixel(17, 25), kRed);
  EXPECT_EQ(pixel(18, 26), kBlue);
}

TEST_F(GlDeviceTest, PresentingScalesTheRegionIntoItsPlacementBetweenBars) {
  g.setRegion(16, 8);
  device->clear(kBlue, true, false);
  fill(-0.5f, -0.5f, 3.5f, 1.5f, kRed);                          // the top-left 4 x 2 pixels
  Presentation p{16, 8, kSize, kSize, 16, 8, 32, 48, 0x00FF00};  // green bars (a game colour)
  device->presentToWindow(p);

  std::vector<std::uint32_t> window(kSize * kSize);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, window.data());
  // The window's rows count from its bottom edge.
  auto at = [&](int x, int y) { return window[static_cast<std::size_t>((kSize - 1 - y) * kSize + x)]; };
  EXPECT_EQ(at(15, 8), kGreen);
  EXPECT_EQ(at(16, 7), kGreen);
  EXPECT_EQ(at(48, 30), kGreen);
  EXPECT_EQ(at(16, 56), kGreen);
  // Twice as wide and six times as tall: the 4 x 2 corner becomes 8 x 12 window pixels.
  EXPECT_EQ(at(16, 8), kRed);
  EXPECT_EQ(at(23, 19), kRed);
  EXPECT_EQ(at(24, 8), kBlue);
  EXPECT_EQ(at(16, 20), kBlue);
  EXPECT_EQ(at(47, 55), kBlue);
  // The back buffer keeps its content and the device draws on afterwards.
  EXPECT_EQ(pixel(0, 0), kRed);
  fill(7.5f, 3.5f, 8.5f, 4.5f, kGreen);
  EXPECT_EQ(pixel(8, 4), kGreen);
}

}  // namespace
