/*
 * Tests the drawing action functions against a recording graphics device. The fixture gives
 * instance 100001 at 10,20 and one 6-pixel-wide sprite backed by a blank 6x4 texture. `act` calls
 * a registered function handler directly with self as both self and other, setting the runtime's
 * relative flag first. The tests then inspect the recorded draws, with their vertices, primitive
 * kinds and colours, and the window's error messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldHarness.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"

namespace tessaly::world::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Sprite 0: 6 pixels wide, one image on texture `id`.
class OneSprite : public graphics::SpriteSource {
 public:
  script::SpriteInfo view{1, 6, 4, 0, 0};
  std::int32_t id = -1;
  // Only index 0 exists, so any other sprite index reads as missing.
  const script::SpriteInfo* sprite(std::int32_t index) const override {
    return index == 0 ? &view : nullptr;
  }
  std::int32_t texture(std::int32_t, std::int64_t) const override { return id; }
  // No image records, so drawing relies on the texture only.
  const format::ImageRecord* image(std::int32_t, std::int64_t) const override { return nullptr; }
};

struct DrawActions : ::testing::Test {
  Harness h;
  graphics::RecordingDevice device;
  OneSprite sprites;
  // Self at 10,20 is what relative drawing adds to coordinates.
  CInstance self{100001, 0, 10, 20};

  DrawActions() {
    graphics::Graphics& g = graphics::graphics(h.rt);
    g.setDevice(&device);
    // A 6x4 texture of 24 zero pixels; its id is what the sprite hands out.
    sprites.id = g.textures.fromPixels(6, 4, std::vector<std::uint32_t>(24));
    g.sprites = &sprites;
  }
  // Runs an action function for `self` the way event dispatch does, relative or not.
  void act(const char* function, std::vector<script::RValue> args, bool relative = false) {
    h.rt.argumentRelative = relative;
    // Unused slots stay default, and the call sees only the first args.size() of them.
    std::array<script::RValue, script::kMaxArguments> slots;
    std::copy(args.begin(), args.end(), slots.begin());
    script::Call call{h.rt, &self, &self, static_cast<int>(args.size()), slots.data()};
    script::RValue result;
    const std::int32_t id = h.rt.functions.find(function);
    ASSERT_GE(id, 0) << function;
    // Catches a test that passes a different number of arguments than the function was registered
    // with.
    EXPECT_EQ(h.rt.functions.at(id).argumentCount, static_cast<int>(args.size())) << function;
    h.rt.functions.at(id).handler(call, result);
  }
  const graphics::RecordingDevice::Draw& last() { return device.draws.back(); }
  std::vector<std::uint32_t> colours() {
    std::vector<std::uint32_t> out;
    for (const auto& v : last().vertices) out.push_back(v.colour);
    return out;
  }
  // Builds a numeric argument.
  static script::RValue n(double v) { return script::RValue(v); }
};

TEST_F(DrawActions, RelativeActionsDrawAroundSelf) {
  act("action_draw_rectangle", {n(1), n(2), n(3), n(4), n(0)}, true);
  ASSERT_EQ(device.draws.size(), 1u);
  // Relative: 1 + 10 = 11 and 2 + 20 = 22.
  EXPECT_EQ(last().vertices[0].x, 11);
  EXPECT_EQ(last().vertices[0].y, 22);
  // The far corner 3 + 10 = 13 is recorded as 13.01.
  EXPECT_FLOAT_EQ(last().vertices[2].x, 13.01f);
  act("action_draw_line", {n(1), n(2), n(3), n(4)});
  // Not relative: the line ends at x = 3 as given.
  EXPECT_EQ(last().vertices[1].x, 3);
  act("action_draw_sprite", {n(0), n(30), n(40), n(-1)}, true);
  // Relative sprite at 30 + 10 = 40 and 40 + 20 = 60, recorded half a pixel earlier at 39.5 and
  // 59.5.
  EXPECT_EQ(last().vertices[0].x, 39.5);
  EXPECT_EQ(last().vertices[0].y, 59.5);
}

TEST_F(DrawActions, GradientsRunAcrossOrDown) {
  // Colour 255 is recorded as ARGB 0xFFFF0000 and 16711680 as 0xFF0000FF, as the expectations
  // below show.
  act("action_color", {n(255)});
  act("action_draw_gradient_hor", {n(0), n(0), n(10), n(10), n(255), n(16711680)});
  // Across: the first and last vertex take the first colour, the middle two the second.
  EXPECT_THAT(colours(), ElementsAre(0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u));
  act("action_draw_gradient_vert", {n(0), n(0), n(10), n(10), n(255), n(16711680)});
  // Down: the first two vertices take the first colour, the last two the second.
  EXPECT_THAT(colours(), ElementsAre(0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu));
  act("action_draw_ellipse_gradient", {n(0), n(0), n(10), n(10), n(255), n(16711680)});
  EXPECT_EQ(last().kind, graphics::Primitive::TriangleFan);
  // The fan's first vertex takes the first colour and the rim takes the second.
  EXPECT_EQ(last().vertices[0].colour, 0xFFFF0000u);
  EXPECT_EQ(last().vertices[1].colour, 0xFF0000FFu);
  act("action_draw_ellipse", {n(0), n(0), n(10), n(10), n(1)});
  EXPECT_EQ(last().kind, graphics::Primitive::LineStrip);
  EXPECT_EQ(last().vertices[0].colour, 0xFFFF0000u);  // the colour action's
}

TEST_F(DrawActions, HealthColourCodes) {
  world(h.rt).health = 75;
  struct Case {
    int back, bar;
    std::size_t draws;
    std::uint32_t backColour, barColour;
  };
  // Code 0 runs red, yellow, green: at 75 halfway from yellow to green.
  for (const Case& c : {Case{1, 0, 4, 0xFF000000u, 0xFF80FF00u}, Case{0, 1, 2, 0, 0xFFC0C0C0u},
                        Case{4, 13, 4, 0xFFFFFFFFu, 0xFF00FF00u}, Case{0, 2, 2, 0, 0xFF000000u}}) {
    device.draws.clear();
    // The bar's width follows health 75 of the 100-pixel span, ending at 75 + 0.01.
    act("action_draw_health", {n(0), n(0), n(100), n(10), n(c.back), n(c.bar)});
    ASSERT_EQ(device.draws.size(), c.draws) << c.back << " " << c.bar;
    // With a background code of 0 no background is drawn, so only 2 draws are made.
    if (c.draws == 4) {
      EXPECT_EQ(device.draws[0].vertices[0].colour, c.backColour);
    }
    // The bar is taken to be the second-last draw in both layouts.
    EXPECT_EQ(device.draws[c.draws - 2].vertices[0].colour, c.barColour) << c.bar;
    EXPECT_FLOAT_EQ(device.draws[c.draws - 2].vertices[1].x, 75.01f);
  }
}

TEST_F(DrawActions, LifeImagesStandSideBySide) {
  world(h.rt).lives = 3;
  // Three lives give three sprite draws; the third lands at 100 + 2 * 6 = 112, recorded at 111.5.
  act("action_draw_life_images", {n(100), n(5), n(0)});
  ASSERT_EQ(device.draws.size(), 3u);
  EXPECT_EQ(device.draws[2].vertices[0].x, 111.5);
  world(h.rt).lives = 0;
  act("action_draw_life_images", {n(100), n(5), n(0)});
  // Zero lives add no draws.
  EXPECT_EQ(device.draws.size(), 3u);
}

TEST_F(DrawActions, MissingResourcesAndEmptyNames) {
  // Sprite 3 does not exist, since only index 0 does.
  act("action_draw_sprite", {n(3), n(0), n(0), n(0)});
  act("action_draw_background", {n(0), n(0), n(0), n(1)});
  act("action_snapshot", {script::RValue(script::RString(""))});
  ASSERT_EQ(h.window.messages.size(), 3u);
  EXPECT_THAT(h.window.messages[0], EndsWith("Trying to draw a non-existing sprite."));
  EXPECT_THAT(h.window.messages[1], EndsWith("Trying to draw a non-existing background."));
  EXPECT_THAT(h.window.messages[2], EndsWith("Trying to save screen to empty image file name."));
  // None of the three calls reaches the device.
  EXPECT_TRUE(device.draws.empty());
}

}  // namespace
}  // namespace tessaly::world::testing
