/*
 * Checks that each image of a sprite gets its own texture on a recording graphics device, and that
 * the textures follow the images through duplication, deletion, merging, assignment, alpha changes
 * and creation from the screen or a surface. The fixture builds a 64 by 48 region and three sprite
 * slots, then makes all textures once before each test. Tests then call script functions by name
 * and compare the device's recorded textures and draws with the sprite table. Backgrounds made
 * from the screen or a surface get the same kind of checks.
 */
#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TBitmap32.h"

namespace tessaly::motion::testing {
namespace {

// Slot numbers in the order the fixture loads them: a two-image sprite, an empty slot and a sprite
// with no images.
enum Sprite { kBall, kEmptySlot, kNoImages };

class SpriteTextures : public SpriteFixture {
 protected:
  SpriteTextures() {
    g().setDevice(&device);
    g().setRegion(64, 48);
    // The ball has a red and a blue 6 by 4 image with origin 3, 2, which the draw check below
    // relies on. The empty name with no record leaves slot 1 without a sprite.
    load({{"spr_ball", spriteRecord({filled(6, 4, kRed), filled(6, 4, kBlue)}, 3, 2)},
          {"", std::nullopt},
          {"spr_none", spriteRecord({})}});
    // Textures are made only after loading, so every test starts with one device texture per ball
    // image.
    sprites(rt).makeTextures();
  }
  graphics::Graphics& g() { return graphics::graphics(rt); }
  double textureOf(double sprite, double image) { return real("sprite_get_texture", {sprite, image}); }
  std::uint32_t firstPixel(const Image& image) { return graphics::pixel(image, 0, 0); }

  graphics::RecordingDevice device;
};

TEST_F(SpriteTextures, EveryImageHasItsTextureAndImagesWrap) {
  const double first = textureOf(kBall, 0), second = textureOf(kBall, 1);
  EXPECT_EQ(device.textures.size(), 2u);
  EXPECT_NE(first, second);
  EXPECT_EQ(real("texture_get_width", {first}), 0.75);
  // Image indices wrap by the image count: 3 modulo 2 picks the second image.
  EXPECT_EQ(textureOf(kBall, 3), second);
  EXPECT_EQ(textureOf(kBall, -4), first);  // the caller's image without a caller is image 0
  script::CInstance caller(100001, 0, 0, 0);
  caller.image_index = 1.9;
  self = &caller;
  // A negative index takes the caller's image_index with the fraction cut off, so 1.9 gives image
  // 1.
  EXPECT_EQ(textureOf(kBall, -1), second);
  self = nullptr;
  // A sprite without images answers -1 without an error. Only the empty slot adds the one expected
  // error message.
  EXPECT_EQ(textureOf(kNoImages, 0), -1);
  EXPECT_EQ(textureOf(kEmptySlot, 0), 0);
  EXPECT_EQ(errors.messages, std::vector<std::string>{"Trying to get texture from non-existing sprite."});
  // Drawing finds the sprite's origin and texture through the same view.
  call("draw_sprite", {kBall, 1, 10, 10});
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_EQ(device.draws[0].texture, g().textures.handle(static_cast<std::int32_t>(second)));
  // Drawn at x 10 with origin 3, the first vertex sits at 10 - 3 - 0.5 = 6.5.
  EXPECT_EQ(device.draws[0].vertices[0].x, 6.5);
}

TEST_F(SpriteTextures, TexturesFollowTheImages) {
  const double copy = real("sprite_duplicate", {kBall});
  // The copy gets textures of its own for both images, which doubles the count.
  EXPECT_EQ(device.textures.size(), 4u);
  EXPECT_NE(textureOf(copy, 0), textureOf(kBall, 0));
  call("sprite_delete", {copy});
  EXPECT_EQ(device.textures.size(), 2u);
  // Merging the ball with itself gives four images and four textures, so index 7 wraps to 3.
  call("sprite_merge", {kBall, kBall});
  EXPECT_EQ(device.textures.size(), 4u);
  EXPECT_EQ(textureOf(kBall, 3), textureOf(kBall, 3 + 4));
  call("sprite_assign", {kEmptySlot, kBall});
  // Assigning copies the four-image ball into the empty slot, adding four more textures.
  EXPECT_EQ(device.textures.size(), 8u);
  call("sprite_set_alpha_from_sprite", {kBall, kNoImages});  // no source images: nothing changes
  call("sprite_set_alpha_from_sprite", {kBall, kBall});
  const auto& uploaded =
      device.textures.at(g().textures.handle(static_cast<std::int32_t>(textureOf(kBall, 0))));
  // The expected alpha is 255 * 255 / 765, which is 85.
  EXPECT_EQ(uploaded.uploaded[0] >> 24, 255u * 255 / 765);  // made anew from the changed image
  // A failed replace returns 0, and the texture count shows the sprite's textures were left alone.
  EXPECT_EQ(real("sprite_replace", {kBall, file("missing.png").c_str(), 1, 0, 0, 0, 0}), 0);
  EXPECT_EQ(device.textures.size(), 8u);
}

TEST_F(SpriteTextures, SpritesFromTheScreen) {
  device.readFill = 0x00FF0000;  // red, and the back buffer's alpha means nothing
  // Eight columns from x 60 in a 64-wide region leave only 4. The last two arguments give the
  // origin, 3 and 4.
  const double made = real("sprite_create_from_screen", {60, 0, 8, 8, 0.5, 0, 3, 4});
  const CSprite& sprite = *sprites(rt).get(static_cast<std::int64_t>(made));
  ASSERT_EQ(sprite.imageCount(), 1);
  EXPECT_EQ(sprite.width(), 4);  // cut at the region's edge
  EXPECT_EQ(sprite.xoffset(), 3);
  EXPECT_EQ(firstPixel(sprite.images()[0]), 0xFFFF0000u);  // 0.5 is no flag for sprites
  EXPECT_GE(textureOf(made, 0), 0);

  // With 1 as the removal argument, the red pixels become fully transparent.
  const double clear = real("sprite_create_from_screen", {0, 0, 8, 8, 1, 0, 0, 0});
  EXPECT_EQ(firstPixel(sprites(rt).get(static_cast<std::int64_t>(clear))->images()[0]) >> 24, 0u);
  // Surface 7 was never created, so the sprite exists but has no images.
  const double nothing = real("sprite_create_from_surface", {7, 0, 0, 8, 8, 0, 0, 0, 0});
  EXPECT_EQ(sprites(rt).get(static_cast<std::int64_t>(nothing))->imageCount(), 0);

  call("sprite_add_from_screen", {kBall, 0, 0, 12, 8, 0, 0});
  const CSprite& ball = *sprites(rt).get(kBall);
  ASSERT_EQ(ball.imageCount(), 3);
  EXPECT_EQ(ball.images()[2].width, 6);  // brought to the sprite's size
  EXPECT_GE(textureOf(kBall, 2), 0);
  // The test starts with an empty message list, so this is the only error.
  call("sprite_add_from_surface", {kEmptySlot, 0, 0, 0, 4, 4, 0, 0});
  EXPECT_EQ(errors.messages, std::vector<std::string>{"Trying to add to non-existing sprite."});
}

TEST_F(SpriteTextures, BackgroundsFromTheScreenAndSurfaces) {
  device.readFill = 0x00FF0000;
  const graphics::BackgroundTable& backgrounds = g().backgrounds;
  // For backgrounds, unlike sprites, 0.5 does count as a removal flag, and the alpha drops to 0.
  const double removed = real("background_create_from_screen", {0, 0, 8, 8, 0.5, 0});
  EXPECT_EQ(graphics::pixel(backgrounds.get(static_cast<std::int64_t>(removed))->image(), 0, 0) >> 24, 0u);
  EXPECT_GE(real("background_get_texture", {removed}), 0);
  // A rectangle wholly outside the region gives an empty image with no texture, hence -1.
  const double outside = real("background_create_from_screen", {100, 100, 8, 8, 0, 0});
  EXPECT_EQ(backgrounds.get(static_cast<std::int64_t>(outside))->image().width, 0);
  EXPECT_EQ(real("background_get_texture", {outside}), -1);

  const double surface = real("surface_create", {16, 16});
  const double fromSurface = real("background_create_from_surface", {surface, 2, 2, 4, 4, 0, 0});
  const auto& image = backgrounds.get(static_cast<std::int64_t>(fromSurface))->image();
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(graphics::pixel(image, 0, 0), 0xFFFF0000u);  // a bitmap without any alpha becomes opaque
  // Backgrounds made this way are named after their own index.
  EXPECT_EQ(backgrounds.name(static_cast<std::int64_t>(fromSurface)),
            "__newbackground" + std::to_string(static_cast<int>(fromSurface)));
}

}  // namespace
}  // namespace tessaly::motion::testing
