/*
 * Tests drawing sprites, backgrounds, tiles and surfaces through script functions, checking quad
 * corners, texture coordinates, vertex colours, subimage choice and error messages. OneSprite
 * serves a single sprite and records every image index it is asked for. The ResourceDrawing
 * fixture installs it with a 6 x 4 texture, adds an 8 x 4 white background and sets the drawing
 * alpha to 0.5. Corners come out half a pixel up and to the left of whole coordinates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "DrawFixture.h"
#include "graphics/SurfaceTable.h"
#include "world/InstanceModel.h"

namespace tessaly::graphics::testing {
namespace {

using ::testing::ElementsAre;

// One sprite, index 0: 6 x 4 with its origin at (2, 1), three images on one texture. It notes
// which images drawing asks for.
class OneSprite : public SpriteSource {
 public:
  script::SpriteInfo view{3, 6, 4, 2, 1};
  std::int32_t id = -1;
  // This is mutable because texture() is const yet records each request.
  mutable std::vector<std::int64_t> asked;
  // Only index 0 exists, and any other index reads as a missing sprite.
  const script::SpriteInfo* sprite(std::int32_t index) const override { return index == 0 ? &view : nullptr; }
  std::int32_t texture(std::int32_t, std::int64_t image) const override {
    asked.push_back(image);
    // Every image shares one texture id, and an id of -1 leaves the sprite with no images.
    return id;
  }
  const format::ImageRecord* image(std::int32_t, std::int64_t) const override { return nullptr; }
};

class ResourceDrawing : public DrawFixture {
 protected:
  ResourceDrawing() {
    // The right edge of the sprite's image is at u = 6 / 8 = 0.75.
    sprites.id = texture(6, 4);  // in an 8 x 4 texture
    g().sprites = &sprites;
    // 8 * 4 pixels of 4 bytes, all 0xFF, make the image opaque white.
    format::ImageRecord image{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 0xFF)};
    background = g().backgrounds.add();
    g().backgrounds.get(background)->setImage(image, g().textures);
    call("draw_set_alpha", {0.5});  // the plain variants ignore it
  }
  std::vector<std::uint32_t> colours() {
    std::vector<std::uint32_t> out;
    for (const Vertex& v : lastDraw().vertices) out.push_back(v.colour);
    return out;
  }

  OneSprite sprites;
  std::int32_t background = -1;
};

TEST_F(ResourceDrawing, SpritesHangFromTheirOriginHalfAPixelUpAndLeft) {
  call("texture_set_repeat", {1});
  call("draw_sprite", {0, 0, 100, 50});
  const auto& draw = lastDraw();
  EXPECT_EQ(draw.kind, Primitive::TriangleFan);
  EXPECT_EQ(draw.addressing, Addressing::Clamp);  // quads clamp whatever the repeat state
  // The origin (2, 1) moves the top left from (100, 50) to (98, 49), which shifts to (97.5, 48.5).
  // Adding the 6 x 4 size gives the far corner at (103.5, 52.5).
  EXPECT_THAT(points(draw), ElementsAre(At(97.5, 48.5), At(103.5, 48.5), At(103.5, 52.5), At(97.5, 52.5)));
  EXPECT_EQ(draw.vertices[2].u, 0.75f);
  EXPECT_EQ(draw.vertices[2].v, 1.0f);
  // draw_sprite draws white at full alpha despite the 0.5 set by the fixture.
  EXPECT_THAT(colours(), ElementsAre(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
}

TEST_F(ResourceDrawing, ExtendedSpritesScaleAroundTheOriginAndTurnCounterClockwise) {
  call("draw_sprite_ext", {0, 0, 100, 50, 2, 1, 90, 255, 0.5});
  // Unrotated the corners would lie at x 95.5 .. 107.5 and y 48.5 .. 52.5.
  EXPECT_THAT(points(lastDraw()),
              ElementsAre(At(98.5, 54.5), At(98.5, 42.5), At(102.5, 42.5), At(102.5, 54.5)));
  // Each offset (dx, dy) from (100, 50) becomes (dy, -dx), so the corner at (-4.5, -1.5) lands at
  // (98.5, 54.5). Colour 255 with alpha 0.5 gives half-transparent red.
  EXPECT_THAT(colours(), ElementsAre(0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u));
}

TEST_F(ResourceDrawing, StretchingIgnoresTheOrigin) {
  call("draw_sprite_stretched", {0, 0, 100, 50, 12, 8});
  // The top left is the given (100, 50), and the 12 x 8 size spans to (111.5, 57.5).
  EXPECT_THAT(points(lastDraw()),
              ElementsAre(At(99.5, 49.5), At(111.5, 49.5), At(111.5, 57.5), At(99.5, 57.5)));
  device.draws.clear();
  // A zero width, and the -1 height in the next call, draw nothing.
  call("draw_sprite_stretched_ext", {0, 0, 100, 50, 0, 8, 255, 1});
  call("draw_background_stretched", {background, 100, 50, 12, -1});
  EXPECT_TRUE(device.draws.empty());
}

TEST_F(ResourceDrawing, NegativeSubimagesDrawTheCallersImageRoundedDown) {
  script::CInstance caller(100001, 0, 0, 0);
  // Subimage -1 takes this image_index rounded down to 4, and without a caller it takes 0.
  caller.image_index = 4.7;
  self = &caller;
  call("draw_sprite", {0, -1, 0, 0});
  call("draw_sprite", {0, 2, 0, 0});
  self = nullptr;
  call("draw_sprite", {0, -1, 0, 0});
  EXPECT_THAT(sprites.asked, ElementsAre(4, 2, 0));
}

TEST_F(ResourceDrawing, PartsArePlacedByTheirTopLeftCorner) {
  call("draw_background_part", {background, 1, 2, 3, 2, 10, 20});
  const auto& draw = lastDraw();
  // The 3 x 2 part drawn at (10, 20) spans (9.5, 19.5) to (12.5, 21.5). In the 8 x 4 texture, u
  // runs from 1 / 8 to 4 / 8 and v from 2 / 4 to 1.
  EXPECT_THAT(points(draw), ElementsAre(At(9.5, 19.5), At(12.5, 19.5), At(12.5, 21.5), At(9.5, 21.5)));
  EXPECT_EQ(draw.vertices[0].u, 1.0f / 8);
  EXPECT_EQ(draw.vertices[0].v, 2.0f / 4);
  EXPECT_EQ(draw.vertices[2].u, 4.0f / 8);
  EXPECT_EQ(draw.vertices[2].v, 1.0f);
  call("draw_sprite_part_ext",
       {0, 0, 0, 0, 3, 2, 10, 20, 2, 3, 255, 1});  // the sprite's origin does not count
  // Scales 2 and 3 stretch the 3 x 2 part to 6 x 6.
  EXPECT_THAT(points(lastDraw()), ElementsAre(At(9.5, 19.5), At(15.5, 19.5), At(15.5, 25.5), At(9.5, 25.5)));
  call("draw_background_general", {background, 0, 0, 8, 4, 10, 20, 1, 1, 0, 255, 65280, 16711680, 0, 0.5});
  // The corner colours red, green, blue and black keep their order, each with alpha 0.5.
  EXPECT_THAT(colours(), ElementsAre(0x80FF0000u, 0x8000FF00u, 0x800000FFu, 0x80000000u));
}

TEST_F(ResourceDrawing, TilesCoverTheRoomFromTheAnchor) {
  g().roomSize = {100, 50};
  const std::int32_t wide = g().backgrounds.add();
  g().backgrounds.get(wide)->setImage(format::ImageRecord{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0xFF)},
                                      g().textures);
  call("draw_background_tiled", {wide, 10, 5});
  // Tiles repeat every 32 pixels through the anchor (10, 5) until they cover the 100 x 50 room,
  // giving 4 columns by 3 rows.
  ASSERT_EQ(device.draws.size(), 12u);  // x -22, 10, 42, 74 and y -27, 5, 37
  EXPECT_THAT(points(device.draws[0])[0], At(-22.5, -27.5));
  EXPECT_THAT(points(device.draws[11])[0], At(73.5, 36.5));
  device.draws.clear();
  call("draw_background_tiled_ext", {wide, 0, 0, 0.01, 1, 255, 1});  // steps below a pixel draw nothing
  EXPECT_TRUE(device.draws.empty());
}

TEST_F(ResourceDrawing, MissingResourcesAreReportedAndDrawNothing) {
  call("draw_sprite", {5, 0, 0, 0});
  call("draw_background_ext", {-1, 0, 0, 1, 1, 0, 0, 1});
  call("draw_surface_tiled", {0, 0, 0});
  sprites.id = -1;  // a sprite without images draws nothing, silently
  call("draw_sprite", {0, 0, 0, 0});
  EXPECT_TRUE(device.draws.empty());
  // The messages keep the order of the failed calls, and the image-less sprite adds none.
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Trying to draw non-existing sprite.",
                                                       "Trying to draw non-existing background.",
                                                       "Trying to use non-existing surface."}));
}

TEST_F(ResourceDrawing, SurfacesDrawTheirRenderTarget) {
  const std::int32_t surface = createSurface(g(), 20, 10);
  call("draw_surface_ext", {surface, 5, 5, 1, 1, 0, 16777215, 1});
  EXPECT_EQ(lastDraw().texture, g().textures.handle(g().surfaces.get(surface)->texture));
  // The surface's third corner lies at 5 + 20 - 0.5 = 24.5 and 5 + 10 - 0.5 = 14.5.
  EXPECT_THAT(points(lastDraw())[2], At(24.5, 14.5));
}

}  // namespace
}  // namespace tessaly::graphics::testing
