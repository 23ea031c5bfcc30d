/*
 * Tests fonts built from a project. A font given without a glyph image is rendered from its face,
 * with defaults for the face and the first character. Glyph metrics given without their image are
 * refused. buildFont writes a one-font project into a temporary folder, builds it, and returns the
 * first font record.
 */
#include <gtest/gtest.h>

#include "TempProject.h"
#include "builder/Builder.h"

using namespace tessaly;
using builder::test::TempFolder;

namespace {

const std::string kGame = R"({"resources": {"fonts": ["fnt"]}})";

format::FontRecord buildFont(const std::string& json) {
  TempFolder project;
  project.writeAll({{"game.json", kGame}, {"rooms/room.json", "{}"}, {"fonts/fnt.json", json}});
  return *builder::buildProject(project.path()).fonts.slots.at(0).record;
}

}  // namespace

TEST(FontKind, AFontWithoutGlyphImageIsRenderedFromItsFace) {
  const format::FontRecord f = buildFont(R"({"size": 10, "bold": true, "last": 127})");
  EXPECT_EQ(f.face, "Arial");  // a new font's face
  EXPECT_EQ(f.size, 10);
  EXPECT_TRUE(f.bold);
  EXPECT_EQ(f.first, 32);
  EXPECT_EQ(f.last, 127);
  // Rendering fills the glyph table and an alpha texture of one byte per pixel, so the texture's
  // size is its width times its height.
  EXPECT_GT(f.glyphs['W'].advance, 0);
  EXPECT_GT(f.textureWidth, 0);
  EXPECT_EQ(f.alpha.size(), static_cast<std::size_t>(f.textureWidth) * static_cast<std::size_t>(f.textureHeight));
  EXPECT_EQ(buildFont(R"({"face": "Liberation Serif"})").face, "Liberation Serif");
}

TEST(FontKind, GlyphMetricsWithoutTheirImageAreAnError) {
  TempFolder project;
  project.writeAll({{"game.json", kGame},
                    {"rooms/room.json", "{}"},
                    {"fonts/fnt.json", R"({"glyphs": {"65": [0, 0, 4, 4, 5, 0]}})"}});
  try {
    builder::buildProject(project.path());
    ADD_FAILURE() << "built without an error";
  } catch (const builder::ProjectError& e) {
    // The whole message must match, including the reason after the semicolon.
    EXPECT_STREQ(e.what(), "fonts/fnt.json: image: file fonts/fnt.png not found; glyph metrics need their glyph image");
  }
}
