/*
 * Drives the draw_primitive_*, draw_vertex* and texture_* script functions through DrawFixture and
 * inspects the draws that the device records. It checks how vertex counts are trimmed to whole
 * primitives and where the vertex cap lies. It also checks how colour, alpha and texture
 * coordinates reach each vertex, how the repeat state picks addressing, what the texture queries
 * return and which errors missing resources report.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"

namespace tessaly::graphics::testing {
namespace {

using Primitives = DrawFixture;

TEST_F(Primitives, OnlyWholePrimitivesOfAKnownKindAreDrawn) {
  struct Case {
    int kind, vertices;
    std::size_t drawn;
  };
  // Kind 2 keeps 4 of 5 vertices and kind 4 keeps 6 of 7. Kind 3 needs at least 2 vertices and
  // kind 5 draws nothing with 2. Kinds 0 and 7 never draw.
  for (const Case& c : {Case{1, 3, 3}, Case{2, 5, 4}, Case{3, 1, 0}, Case{3, 2, 2}, Case{4, 7, 6},
                        Case{5, 2, 0}, Case{6, 3, 3}, Case{0, 6, 0}, Case{7, 6, 0}}) {
    // Clearing the log lets each case count only its own draws.
    device.draws.clear();
    call("draw_primitive_begin", {c.kind});
    for (int i = 0; i < c.vertices; ++i) call("draw_vertex", {i, i});
    call("draw_primitive_end");
    if (c.drawn == 0) {
      EXPECT_TRUE(device.draws.empty()) << c.kind << " " << c.vertices;
      continue;
    }
    ASSERT_EQ(device.draws.size(), 1u) << c.kind;
    EXPECT_EQ(static_cast<int>(lastDraw().kind), c.kind);
    EXPECT_EQ(lastDraw().vertices.size(), c.drawn) << c.kind << " " << c.vertices;
  }
}

TEST_F(Primitives, TheVertexAfterThe1001stIsIgnored) {
  call("draw_primitive_begin", {1});
  for (int i = 0; i < 1002; ++i) call("draw_vertex", {i, 0});
  call("draw_primitive_end");
  ASSERT_EQ(lastDraw().vertices.size(), 1001u);
  // Vertices 0..1000 are kept, so the last x is 1000 and vertex 1001 is dropped.
  EXPECT_EQ(lastDraw().vertices.back().x, 1000);
  call("draw_primitive_end");  // the vertices stay until the next begin
  EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(Primitives, VerticesTakeTheirColourTextureAndTheRepeatState) {
  const std::int32_t t = texture(4, 4);
  // Colour 255 is red in 0xBBGGRR order, and alpha 0.5 gives 0x80, so vertices get 0x80FF0000.
  call("draw_set_color", {255});
  call("draw_set_alpha", {0.5});
  call("draw_primitive_begin_texture", {4, t});
  call("draw_vertex", {1, 2});
  call("draw_vertex_color", {3, 4, 65280, 1});
  call("draw_vertex_texture", {5, 6, 0.25, 0.75});
  call("draw_primitive_end");
  const auto& draw = lastDraw();
  EXPECT_EQ(draw.texture, g().textures.handle(t));
  // Repeat is off at this point, so addressing clamps.
  EXPECT_EQ(draw.addressing, Addressing::Clamp);
  EXPECT_EQ(draw.vertices[0].colour, 0x80FF0000u);
  // Plain draw_vertex sets u to 0.
  EXPECT_EQ(draw.vertices[0].u, 0);
  // 65280 with alpha 1 is opaque green, taken from the vertex rather than the drawing colour.
  EXPECT_EQ(draw.vertices[1].colour, 0xFF00FF00u);
  EXPECT_EQ(draw.vertices[2].u, 0.25f);
  EXPECT_EQ(draw.vertices[2].v, 0.75f);

  call("texture_set_repeat", {1});
  call("draw_primitive_begin_texture", {1, 99});  // no such texture: drawn without one
  call("draw_vertex_texture_color", {0, 0, 2, 3, 16711680, 0.25});
  call("draw_primitive_end");
  EXPECT_EQ(lastDraw().addressing, Addressing::Wrap);
  EXPECT_EQ(lastDraw().texture, 0u);
  // 16711680 is blue in game order, and alpha 0.25 gives 0x40.
  EXPECT_EQ(lastDraw().vertices[0].colour, 0x400000FFu);
}

TEST_F(Primitives, TextureFunctions) {
  // Queries return the used part of a power-of-two size: 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
  // An invalid id gives 1.
  const std::int32_t t = g().textures.fromPixels(100, 60, std::vector<std::uint32_t>(6000));
  EXPECT_EQ(real("texture_exists", {t}), 1);
  EXPECT_EQ(real("texture_exists", {t + 1}), 0);
  EXPECT_EQ(real("texture_exists", {4294967296.0 + t}), 0);  // no wrapping onto a valid id
  EXPECT_EQ(real("texture_get_width", {t}), 0.78125);
  EXPECT_EQ(real("texture_get_height", {t}), 0.9375);
  EXPECT_EQ(real("texture_get_width", {-1}), 1);
  call("texture_set_interpolation", {0});
  call("texture_set_blending", {0});
  EXPECT_FALSE(device.state.interpolate);
  EXPECT_FALSE(device.state.textureBlend);
  call("texture_set_interpolation", {1});
  EXPECT_TRUE(device.state.interpolate);

  // Index 0 names neither a background nor a sprite here, so each call reports an error.
  call("background_get_texture", {0});
  call("sprite_get_texture", {0, 0});
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"Trying to get texture from non-existing background.",
                                                       "Trying to get texture from non-existing sprite."}));
}

}  // namespace
}  // namespace tessaly::graphics::testing
