/*
 * Tests the sprite script functions through the fixture's `real`, `text` and `call` helpers:
 * queries, error messages for absent sprites, duplicate, assign and delete, merging, collision
 * masks, alpha, loading from PNG, GIF and sprite files, and saving. Each test starts with three
 * slots: a ball of two 6 x 4 images with offset (3, 2), an empty slot, and a sprite with no
 * images. So new sprites get index 3 onward. `spriteFile` writes a compressed sprite file, with
 * the magic and version as parameters so that bad files can be made.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SpriteFixture.h"
#include "base/CStream.h"
#include "graphics/PngWriter.h"
#include "motion/SpriteFiles.h"
#include "platform/PictureFile.h"

namespace tessaly::motion::testing {
namespace {

// These values match the slot order given to `load` below.
enum Sprite { kBall, kEmptySlot, kNoImages };

class SpriteFunctions : public SpriteFixture {
 protected:
  SpriteFunctions() {
    load({{"spr_ball", spriteRecord({filled(6, 4, kRed), filled(6, 4, kBlue)}, 3, 2)},
          {"", std::nullopt},
          {"spr_none", spriteRecord({})}});
  }
  // Dereferenced without a check, so `index` must hold a sprite.
  const CSprite& sprite(std::int32_t index) { return *sprites(rt).get(index); }
  // A failed save is reported through the expectation, but the path is still returned.
  std::string png(const std::string& name, const Image& image) {
    EXPECT_TRUE(graphics::savePng(file(name), image.width, image.height, image.pixels));
    return file(name);
  }
  void write(const std::string& name, const base::Bytes& bytes) {
    std::ofstream(file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A sprite file with a 3 x 2 image: settings shape, tolerance, separate, box mode, manual box.
  base::Bytes spriteFile(std::int32_t magic = kSpriteFileMagic, std::int32_t version = kSpriteFileVersion) {
    // Only the magic is written outside the compressed block; the version is the first value
    // inside it.
    base::CStream content;
    content.WriteInteger(version);
    content.WriteInteger(1);  // origin
    content.WriteInteger(1);
    content.WriteInteger(1);
    // A 3 x 2 image whose only visible pixel is (1, 0).
    format::write(content, picture({{kClear, kRed, kClear}, {kClear, kClear, kClear}}));
    for (std::int32_t v : {1, 0}) content.WriteInteger(v);  // rectangle, tolerance 0
    content.WriteBoolean(false);
    for (std::int32_t v : {2, 0, 2, 1, 1}) content.WriteInteger(v);  // manual left, right, bottom, top
    base::CStream s;
    s.WriteInteger(magic);
    s.WriteCompressedBlock(content.bytes());
    return s.bytes();
  }
};

// For the ball, width 6 gives bbox right 5 and height 4 gives bottom 3. A sprite with no images
// reports 1 x 1 and zeros. Both the empty slot and -1 give -1, except `sprite_exists`, which gives
// 0.
TEST_F(SpriteFunctions, QueriesOfPresentAndAbsentSprites) {
  struct Case {
    const char* function;
    double ball, noImages, absent;
  };
  for (const Case& c : {Case{"sprite_exists", 1, 1, 0}, Case{"sprite_get_number", 2, 0, -1},
                        Case{"sprite_get_width", 6, 1, -1}, Case{"sprite_get_height", 4, 1, -1},
                        Case{"sprite_get_xoffset", 3, 0, -1}, Case{"sprite_get_yoffset", 2, 0, -1},
                        Case{"sprite_get_bbox_left", 0, 0, -1}, Case{"sprite_get_bbox_right", 5, 0, -1},
                        Case{"sprite_get_bbox_top", 0, 0, -1}, Case{"sprite_get_bbox_bottom", 3, 0, -1}}) {
    EXPECT_EQ(real(c.function, {kBall}), c.ball) << c.function;
    EXPECT_EQ(real(c.function, {kNoImages}), c.noImages) << c.function;
    EXPECT_EQ(real(c.function, {kEmptySlot}), c.absent) << c.function;
    EXPECT_EQ(real(c.function, {-1}), c.absent) << c.function;
  }
  // The fractional index 0.4 selects sprite 0.
  EXPECT_EQ(text("sprite_name", {0.4}), "spr_ball");
  EXPECT_EQ(text("sprite_get_name", {kEmptySlot}), "<undefined>");
  EXPECT_EQ(text("sprite_name", {99}), "<undefined>");
  EXPECT_TRUE(errors.messages.empty());
}

// Each call writes one message, in call order. Assign reports the same text for an absent source
// (the empty slot) and an absent destination (7). For merge, the first argument is the one merged
// into.
TEST_F(SpriteFunctions, AbsentSpritesAreReported) {
  for (const char* function : {"sprite_delete", "sprite_duplicate"}) call(function, {kEmptySlot});
  call("sprite_replace", {kEmptySlot, "x.png", 1, 0, 0, 0, 0});
  call("sprite_replace_sprite", {kEmptySlot, "x.qxspr"});
  call("sprite_assign", {kBall, kEmptySlot});
  call("sprite_assign", {7, kBall});
  call("sprite_merge", {kEmptySlot, kBall});
  call("sprite_merge", {kBall, kEmptySlot});
  call("sprite_collision_mask", {kEmptySlot, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{
                "Trying to delete non-existing sprite.", "Trying to duplicate non-existing sprite.",
                "Trying to replace non-existing sprite.", "Trying to replace non-existing sprite.",
                "Error assigning a sprite.", "Error assigning a sprite.",
                "Trying to merge to non-existing sprite.", "Trying to merge from non-existing sprite.",
                "Trying to set collision mode for non-existing sprite."}));
  // The failed assign from the empty slot left the ball's two images in place.
  EXPECT_EQ(real("sprite_get_number", {kBall}), 2);
}

// The copy takes the first free index, 3. Changing its offset leaves the ball's at 3.
TEST_F(SpriteFunctions, DeleteDuplicateAndAssign) {
  EXPECT_EQ(real("sprite_duplicate", {kBall}), 3);
  EXPECT_EQ(text("sprite_name", {3}), "__newsprite3");
  call("sprite_set_offset", {3, 0, 0});
  EXPECT_EQ(real("sprite_get_xoffset", {kBall}), 3);  // a deep copy

  // Assigning into the empty slot creates a sprite there. It still has two images after the ball
  // itself is deleted.
  call("sprite_assign", {kEmptySlot, kBall});
  EXPECT_EQ(real("sprite_get_number", {kEmptySlot}), 2);
  call("sprite_assign", {kNoImages, kBall});
  EXPECT_EQ(real("sprite_get_bbox_right", {kNoImages}), 5);

  EXPECT_EQ(real("sprite_delete", {kBall}), 1);
  EXPECT_EQ(real("sprite_exists", {kBall}), 0);
  EXPECT_EQ(text("sprite_name", {kBall}), "<undefined>");
  EXPECT_EQ(real("sprite_get_number", {kEmptySlot}), 2);
  EXPECT_TRUE(errors.messages.empty());
}

// Sprite b's 2 x 1 image is scaled to a's 4 x 2, so its red pixel covers x 2..3 in both rows.
// Sprite a is fully clear, so the rebuilt box {left 2, top 0, right 3, bottom 1} comes from b's
// pixels alone.
TEST_F(SpriteFunctions, MergeScalesTheImagesAndRebuildsTheMask) {
  load({{"spr_a", spriteRecord({filled(4, 2, kClear)})},
        {"spr_b", spriteRecord({picture({{kClear, kRed}})})}});
  call("sprite_merge", {0, 1});
  ASSERT_EQ(sprite(0).imageCount(), 2);
  EXPECT_EQ(sprite(0).images()[1].width, 4);
  EXPECT_EQ(graphics::pixel(sprite(0).images()[1], 1, 1), kClear);
  EXPECT_EQ(graphics::pixel(sprite(0).images()[1], 2, 1), kRed);
  EXPECT_EQ(sprite(0).box(), (Box{2, 0, 3, 1}));
}

TEST_F(SpriteFunctions, CollisionMaskAndAlphaFromSprite) {
  load({{"spr_a", spriteRecord({picture({{kClear, kRed, kRed, kClear}})})},
        {"spr_b", spriteRecord({picture({{0xFF808080, 0xFF000000}})})}});
  // All zeros give the box of the opaque pixels, x 1..2 of the single row.
  call("sprite_collision_mask", {0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(sprite(0).box(), (Box{1, 0, 2, 0}));
  call("sprite_collision_mask", {0, 1, 2, 3, 0, 3, 0, 1, 0});  // separate, manual box, rectangle
  EXPECT_EQ(sprite(0).box(), (Box{3, 0, 3, 0}));
  EXPECT_TRUE(sprite(0).separateMasks());

  // Sprite b is 2 x 1, so only a's first two pixels can change. The black source pixel takes the
  // red pixel's alpha to 0 and keeps its colour.
  call("sprite_set_alpha_from_sprite", {0, 1});
  EXPECT_EQ(graphics::pixel(sprite(0).images()[0], 0, 0), kClear);
  EXPECT_EQ(graphics::pixel(sprite(0).images()[0], 1, 0), 0x00FF0000u);  // black leaves no alpha
  EXPECT_EQ(graphics::pixel(sprite(0).images()[0], 2, 0), kRed);         // beyond the source: unchanged
  EXPECT_EQ(sprite(0).box(), (Box{3, 0, 3, 0}));                 // masks stay as they were
}

// Ten columns over 3 images gives 3 columns each, so columns 0..8 are used and column 9 is
// dropped. Image 1 starts at column 3, hence the blue pixel, and image 2's third column is column
// 8. The last argument shows up as the y offset, and all three images share one mask.
TEST_F(SpriteFunctions, AddCutsStripsAndDropsTheRemainingColumns) {
  Image strip = filled(10, 2, kRed);
  graphics::setPixel(strip, 3, 0, kBlue);
  graphics::setPixel(strip, 9, 0, kBlue);
  const double index = real("sprite_add", {png("strip.png", strip).c_str(), 3, 0, 0, 1, 2});
  EXPECT_EQ(index, 3);
  EXPECT_EQ(text("sprite_name", {3}), "__newsprite3");
  EXPECT_EQ(real("sprite_get_number", {3}), 3);
  EXPECT_EQ(real("sprite_get_width", {3}), 3);
  EXPECT_EQ(real("sprite_get_yoffset", {3}), 2);
  EXPECT_EQ(graphics::pixel(sprite(3).images()[1], 0, 0), kBlue);
  EXPECT_EQ(graphics::pixel(sprite(3).images()[2], 2, 0), kRed);  // column 8; column 9 is gone
  EXPECT_EQ(sprite(3).masks().size(), 1u);
  // More images than columns give one image per column.
  EXPECT_EQ(real("sprite_add", {file("strip.png").c_str(), 1e9, 0, 0, 0, 0}), 4);
  EXPECT_EQ(real("sprite_get_number", {4}), 10);
}

TEST_F(SpriteFunctions, AddRemovesTheBackgroundAndSmoothsTheEdges) {
  const std::string path = png("keyed.png", picture({{kRed, kBlue, kRed}}));
  ASSERT_EQ(real("sprite_add", {path.c_str(), 1, 1, 1, 0, 0}), 3);
  const Image& image = sprite(3).images()[0];
  // The keyed pixels take the colour of a visible neighbour; the blue one lost 32 of alpha
  // next to each of them.
  EXPECT_EQ(graphics::pixel(image, 0, 0), 0x000000FFu);
  // 255 - 2 x 32 = 191 = 0xBF.
  EXPECT_EQ(graphics::pixel(image, 1, 0), 0xBF0000FFu);
  EXPECT_EQ(graphics::pixel(image, 2, 0), 0x000000FFu);
  // Only the middle pixel keeps any alpha, so the box is that one pixel.
  EXPECT_EQ(sprite(3).box(), (Box{1, 0, 1, 0}));
}

// Two 1 x 1 frames: the first shows its transparent colour, the second blue.
const base::Bytes kTwoFrameGif = {
    'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,    0xFF, 0, 0, 0, 0, 0xFF,  // red and blue
    0x21, 0xF9, 4,   1,   0,   0,   0, 0,                                               // index 0 transparent
    0x2C, 0,    0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44, 0x01, 0,                 // pixel index 0
    0x2C, 0,    0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x4C, 0x01, 0,                 // pixel index 1
    0x3B};

TEST_F(SpriteFunctions, GifFramesBecomeImagesWhateverTheCaseOfTheExtension) {
  write("anim.GIF", kTwoFrameGif);
  // Five images are asked for but the file has two frames, and the upper-case extension still
  // loads as GIF.
  ASSERT_EQ(real("sprite_add", {file("anim.GIF").c_str(), 5, 0, 0, 0, 0}), 3);
  ASSERT_EQ(sprite(3).imageCount(), 2);
  EXPECT_EQ(graphics::pixel(sprite(3).images()[0], 0, 0), 0xFF408000u);  // the canvas shows through
  EXPECT_EQ(graphics::pixel(sprite(3).images()[1], 0, 0), kBlue);
}

// A missing file, unreadable bytes and a directory each return -1 and create no sprite. A failed
// replace returns 0 and keeps the ball's two images.
TEST_F(SpriteFunctions, FailedLoadsGiveNoSpriteAndNoMessage) {
  write("bad.png", {1, 2, 3});
  for (const std::string& name : {file("missing.png"), file("bad.png"), folder.string()})
    EXPECT_EQ(real("sprite_add", {name.c_str(), 1, 0, 0, 0, 0}), -1) << name;
  EXPECT_EQ(real("sprite_exists", {3}), 0);
  EXPECT_EQ(real("sprite_replace", {kBall, file("missing.png").c_str(), 1, 0, 0, 0, 0}), 0);
  EXPECT_EQ(real("sprite_get_number", {kBall}), 2);
  // The next new sprite takes the slot a failed load gave up.
  EXPECT_EQ(real("sprite_duplicate", {kBall}), 3);
  EXPECT_TRUE(errors.messages.empty());
}

// The file's manual box is clamped to the 3 x 2 image. The mask has row 0 clear and row 1 set.
// Replacing the ball with this file leaves it with one image.
TEST_F(SpriteFunctions, SpriteFileCarriesItsMaskSettings) {
  write("ok.qxspr", spriteFile());
  ASSERT_EQ(real("sprite_add_sprite", {file("ok.qxspr").c_str()}), 3);
  EXPECT_EQ(real("sprite_get_xoffset", {3}), 1);
  EXPECT_EQ(sprite(3).box(), (Box{0, 1, 2, 1}));  // the manual box, clamped
  EXPECT_EQ(bitsOf(sprite(3).masks()[0]), (std::vector<std::string>{"...", "###"}));
  EXPECT_EQ(graphics::pixel(sprite(3).images()[0], 0, 0), 0x00FF0000u);  // transparent colour filled

  EXPECT_EQ(real("sprite_replace_sprite", {kBall, file("ok.qxspr").c_str()}), 1);
  EXPECT_EQ(real("sprite_get_number", {kBall}), 1);
}

// The file is cut 5 bytes short, inside the compressed block. The magic case must run before the
// version case, because the version case leaves the ball existing with no images.
TEST_F(SpriteFunctions, BadSpriteFiles) {
  write("magic.qxspr", spriteFile(1234320));
  write("version.qxspr", spriteFile(kSpriteFileMagic, 810));
  base::Bytes cut = spriteFile();
  cut.resize(cut.size() - 5);
  write("cut.qxspr", cut);
  write("empty.qxspr", {});
  for (const char* name : {"magic.qxspr", "version.qxspr", "cut.qxspr", "empty.qxspr", "missing.qxspr"})
    EXPECT_EQ(real("sprite_add_sprite", {file(name).c_str()}), -1) << name;
  EXPECT_EQ(real("sprite_exists", {3}), 0);

  // A file of another kind leaves the sprite alone; a bad sprite file empties it.
  EXPECT_EQ(real("sprite_replace_sprite", {kBall, file("magic.qxspr").c_str()}), 0);
  EXPECT_EQ(real("sprite_get_number", {kBall}), 2);
  EXPECT_EQ(real("sprite_replace_sprite", {kBall, file("version.qxspr").c_str()}), 0);
  EXPECT_EQ(real("sprite_get_number", {kBall}), 0);
  EXPECT_EQ(real("sprite_exists", {kBall}), 1);
  EXPECT_TRUE(errors.messages.empty());
}

// After this load only sprite 0 exists, so sprite 1 below is absent.
TEST_F(SpriteFunctions, SaveWritesOneImageOrTheStrip) {
  load({{"spr_two", spriteRecord({picture({{kRed, 0x80FF0000}}), picture({{kBlue, kClear}})})}});
  call("sprite_save", {0, 1, file("one.PNG").c_str()});
  call("sprite_save", {0, 0, file("one.bmp").c_str()});
  // Image 2 does not exist: no file is written and no message is recorded, since the list below
  // holds only the two later calls.
  call("sprite_save", {0, 2, file("none.png").c_str()});
  call("sprite_save_strip", {0, file("strip.bmp").c_str()});

  const auto one = platform::loadPictureFile(file("one.PNG"));
  ASSERT_TRUE(one);
  // The PNG round trip keeps every pixel, including partial alpha.
  EXPECT_EQ(Image({one->width, one->height, one->bgra}), sprite(0).images()[1]);
  const auto bitmap = platform::loadPictureFile(file("one.bmp"));
  ASSERT_TRUE(bitmap);
  // Only the colour bits are compared for the .bmp name; its alpha is not checked.
  EXPECT_EQ(graphics::pixel({bitmap->width, bitmap->height, bitmap->bgra}, 0, 0) & 0xFFFFFF, kRed & 0xFFFFFF);
  EXPECT_FALSE(std::filesystem::exists(file("none.png")));
  const auto strip = platform::loadPictureFile(file("strip.bmp"));  // a PNG whatever its name
  ASSERT_TRUE(strip);
  // The strip puts the images side by side: two 2 x 1 images become one 4 x 1 picture.
  EXPECT_EQ(Image({strip->width, strip->height, strip->bgra}), picture({{kRed, 0x80FF0000, kBlue, kClear}}));

  call("sprite_save", {1, 0, file("x.png").c_str()});
  call("sprite_save_strip", {0, ""});
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{"Trying to save non-existing sprite bitmap.",
                                      "Trying to save sprite bitmap to empty image file name."}));
}

}  // namespace
}  // namespace tessaly::motion::testing
