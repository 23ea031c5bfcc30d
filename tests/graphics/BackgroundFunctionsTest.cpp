/*
 * Exercises the background functions that scripts call by name, on a runtime whose graphics draw
 * to a recording device. The fixture fills three background slots: a 6 x 4 blue sky, an empty slot
 * and a 40 x 20 red tile image. It also builds their textures, so each test can compare script
 * results with the stored images and with the pixels the device was given. Pictures and background
 * files are written into a scratch folder and loaded by path. The error sink should stay empty
 * except where a test expects messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/Subsystems.h"
#include "Images.h"
#include "base/CStream.h"
#include "format/BackgroundRecord.h"
#include "functions/FunctionFixture.h"
#include "graphics/BackgroundFile.h"
#include "graphics/Graphics.h"
#include "graphics/PngWriter.h"
#include "graphics/RecordingDevice.h"
#include "platform/PictureFile.h"
#include "platform/ScratchFolder.h"

namespace tessaly::graphics::testing {
namespace {

// The enumerators match the fixture's slot indices 0, 1 and 2, so they can be passed straight to
// the functions as arguments.
enum Background { kSky, kEmptySlot, kTiles };

// Pixels are ARGB words, while script colours put red in the low byte. So the script colour
// 0x0000FF becomes kRed, and 16711680 becomes kBlue.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

// Turns byte values into a string so that hand-made, partly broken files can be written into the
// scratch folder.
std::string bytes(std::initializer_list<std::uint8_t> b) {
  return {b.begin(), b.end()};
}
std::string asText(const base::Bytes& b) {
  return {b.begin(), b.end()};
}

// A background file holding `image`; the magic and the version can be spoilt.
std::string backgroundFile(const TBitmap32& image, std::int32_t magic = kBackgroundFileMagic,
                           std::int32_t version = format::kBackgroundVersion) {
  // The inner block holds the version, a flag, six integers and then the image. Only the magic
  // sits outside it, uncompressed, so each part can be spoilt on its own.
  base::CStream content;
  content.WriteInteger(version);
  content.WriteBoolean(true);
  for (std::int32_t v : {1, 2, 3, 4, 5, 6}) content.WriteInteger(v);
  format::write(content, image);
  base::CStream s;
  s.WriteInteger(magic);
  // Compressing the whole inner block means cutting bytes off the end damages the compressed data,
  // not just the image.
  s.WriteCompressedBlock(content.bytes());
  return asText(s.bytes());
}

// Builds the three-slot background list and the matching resource names. The empty slot has both a
// blank name and no record.
class BackgroundFunctions : public functions::FunctionFixture {
 protected:
  BackgroundFunctions() {
    // The graphics subsystem must be installed before graphics(rt) can be used, and the device
    // must be set before textures are made from the loaded backgrounds.
    runtime::install(rt, {"graphics"});
    graphics(rt).setDevice(&device);
    format::ResourceList<format::BackgroundRecord> list;
    list.slots.push_back({"bg_sky", format::BackgroundRecord{filledImage(6, 4, kBlue)}});
    list.slots.push_back({"", std::nullopt});
    list.slots.push_back({"bg_tiles", format::BackgroundRecord{filledImage(40, 20, kRed)}});
    rt.resourceNames.names(script::ResourceNames::Backgrounds) = {"bg_sky", "", "bg_tiles"};
    // The list is loaded first and textures are made afterwards, so the device sees one texture
    // per present background: two at the start.
    g().backgrounds.load(list);
    g().backgrounds.makeTextures(g().textures);
  }

  Graphics& g() { return graphics(rt); }
  const CBackground& background(std::int32_t index) { return *g().backgrounds.get(index); }
  // Writes `image` as a PNG and returns its full path. A failed write is recorded as a test
  // failure, but the path is still returned.
  std::string png(const std::string& name, const TBitmap32& image) {
    EXPECT_TRUE(savePng((scratch / name).string(), image.width, image.height, image.pixels));
    return path(name);
  }
  std::string path(const std::string& name) const { return (scratch / name).string(); }
  base::Bytes contents(const std::string& name) const {
    std::ifstream in(scratch / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The pixels the device was last given for the background's texture.
  std::vector<std::uint32_t> uploaded(std::int32_t index) {
    // at() throws if the background has no texture on the device, so only call this for
    // backgrounds known to have one.
    return device.textures.at(g().textures.handle(background(index).texture())).uploaded;
  }

  RecordingDevice device;
  ScratchFolder scratch;
};

// Each query function gives one value for the sky, and a single absent value for both the empty
// slot and an index past the end (99).
TEST_F(BackgroundFunctions, QueriesOfPresentAndAbsentBackgrounds) {
  struct Case {
    const char* function;
    double sky, absent;
  };
  for (const Case& c : {Case{"background_exists", 1, 0}, Case{"background_get_width", 6, -1},
                        Case{"background_get_height", 4, -1}}) {
    EXPECT_EQ(real(c.function, {kSky}), c.sky) << c.function;
    EXPECT_EQ(real(c.function, {kEmptySlot}), c.absent) << c.function;
    EXPECT_EQ(real(c.function, {99}), c.absent) << c.function;
  }
  // 2.5 rounds to 2, the tile slot, whose width is 40. Rounding up to 3 would have found no
  // background.
  EXPECT_EQ(real("background_get_width", {2.5}), 40);  // halves round to even
  EXPECT_EQ(text("background_name", {kTiles}), "bg_tiles");
  EXPECT_EQ(text("background_get_name", {kEmptySlot}), "<undefined>");
  EXPECT_EQ(text("background_name", {-1}), "<undefined>");
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(BackgroundFunctions, ColourBackgroundGetsATextureOfItsOwn) {
  // The new background is appended at index 3, after the three fixture slots.
  const double index = real("background_create_color", {32, 32, 0x0000FF});
  EXPECT_EQ(index, 3);
  EXPECT_EQ(text("background_name", {3}), "__newbackground3");
  const double texture = real("background_get_texture", {3});
  ASSERT_TRUE(g().textures.valid(static_cast<std::int32_t>(texture)));
  // A 32 x 32 image fills its texture exactly, so both fractions are 1.
  EXPECT_DOUBLE_EQ(g().textures.widthFraction(static_cast<std::int32_t>(texture)), 1.0);
  EXPECT_DOUBLE_EQ(g().textures.heightFraction(static_cast<std::int32_t>(texture)), 1.0);
  EXPECT_EQ(uploaded(3), std::vector<std::uint32_t>(32 * 32, kRed));

  // Sizes below 1 give an empty background without a texture; gradients are at least 1 x 1.
  EXPECT_EQ(real("background_create_color", {0, 5, 0}), 4);
  // The 0 x 5 colour background still takes slot 4 but has no texture, so the texture query gives
  // -1.
  EXPECT_EQ(real("background_get_texture", {4}), -1);
  EXPECT_EQ(real("background_create_gradient", {0, 0, 0, 0xFFFFFF, 1}), 5);
  EXPECT_EQ(real("background_get_width", {5}), 1);
  // A 20 x 12 gradient sits in a 32 x 16 texture. The fractions 20/32 and 12/16 are the part of
  // the texture that holds the image.
  EXPECT_EQ(real("background_create_gradient", {20, 12, 0, 0xFFFFFF, 0}), 6);
  EXPECT_DOUBLE_EQ(g().textures.widthFraction(background(6).texture()), 20.0 / 32);
  EXPECT_DOUBLE_EQ(g().textures.heightFraction(background(6).texture()), 12.0 / 16);
}

TEST_F(BackgroundFunctions, ReplacingFreesTheOldTextureAndMakesANewOne) {
  // The handle is taken before replacing, so the test can check that this exact device texture was
  // freed.
  const TextureHandle old = g().textures.handle(background(kSky).texture());
  EXPECT_EQ(real("background_replace", {kSky, png("two.png", imageOf({{kRed, kBlue}})).c_str(), 0, 0}), 1);
  EXPECT_EQ(device.textures.count(old), 0u);
  // Two textures remain: the new one for the sky and the untouched tiles texture.
  EXPECT_EQ(device.textures.size(), 2u);
  EXPECT_EQ(real("background_get_width", {kSky}), 2);
  EXPECT_EQ(uploaded(kSky), (std::vector<std::uint32_t>{kRed, kBlue}));

  // A failed load leaves the background empty, without a texture.
  EXPECT_EQ(real("background_replace", {kSky, path("missing.png").c_str(), 0, 0}), 0);
  EXPECT_EQ(real("background_exists", {kSky}), 1);
  EXPECT_EQ(real("background_get_width", {kSky}), 0);
  EXPECT_EQ(real("background_get_texture", {kSky}), -1);
  EXPECT_EQ(device.textures.size(), 1u);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(BackgroundFunctions, AddRemovesTheBackgroundColourAndBleedsTheNeighboursIn) {
  // The extension is upper case, showing that PNG is recognised whatever its case.
  const std::string keyed =
      png("keyed.PNG", imageOf({{kMagenta, kRed, kMagenta}, {kMagenta, kBlue, kMagenta}}));
  // The arguments after the path are remove-background and smooth. Magenta corner pixels become
  // transparent but keep the colour of their opaque neighbour in the same row.
  EXPECT_EQ(real("background_add", {keyed.c_str(), 1, 0}), 3);
  EXPECT_EQ(rowsOf(background(3).image()),
            (Rows{{0x00FF0000, kRed, 0x00FF0000}, {0x000000FF, kBlue, 0x000000FF}}));
  EXPECT_EQ(uploaded(3)[0], 0x00FF0000u);
  // Smoothing takes 32 of alpha next to every transparent pixel.
  EXPECT_EQ(real("background_add", {keyed.c_str(), 1, 1}), 4);
  // Pixel (1, 0) has four transparent pixels among its eight neighbours, counting the diagonals:
  // 255 - 4 * 32 = 127, which is 0x7F.
  EXPECT_EQ(pixel(background(4).image(), 1, 0), 0x7FFF0000u);  // next to all four
  // Without removing the background the picture stays as it is.
  EXPECT_EQ(real("background_add", {keyed.c_str(), 0.4, 1}), 5);
  EXPECT_EQ(pixel(background(5).image(), 0, 0), kMagenta);
}

TEST_F(BackgroundFunctions, PicturesThatCannotBeReadAddNothing) {
  // The file starts with a PNG signature but stops partway through the header chunk.
  scratch.write("damaged.png", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H'}));
  scratch.write("empty.png", "");
  png("picture.xyz", imageOf({{kRed}}));  // a picture, but of no extension pictures have
  for (const char* name : {"missing.png", "damaged.png", "empty.png", "picture.xyz"})
    EXPECT_EQ(real("background_add", {path(name).c_str(), 0, 0}), -1) << name;
  // A folder path is refused like any unreadable file.
  EXPECT_EQ(real("background_add", {scratch.path().string().c_str(), 0, 0}), -1);
  // The slots of the failed loads were given up again.
  EXPECT_EQ(real("background_create_color", {1, 1, 0}), 3);
  EXPECT_EQ(device.textures.size(), 3u);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(BackgroundFunctions, BackgroundFilesBleedTheirTransparentPixels) {
  // The fully transparent middle pixel sits between opaque red and half-transparent blue.
  scratch.write("ok.qxbck", backgroundFile(imageOf({{kRed, 0x00000000, 0x800000FF}})));
  EXPECT_EQ(real("background_add_background", {path("OK.QXBCK").c_str()}), 3);  // names match in any case
  // The transparent pixel takes red's RGB, while the half-transparent pixel is left as it is.
  EXPECT_EQ(rowsOf(background(3).image()), (Rows{{kRed, 0x00FF0000, 0x800000FF}}));
  // Loading a background file into an existing slot replaces the tile image and its uploaded
  // texture.
  EXPECT_EQ(real("background_replace_background", {kTiles, path("ok.qxbck").c_str()}), 1);
  EXPECT_EQ(real("background_get_width", {kTiles}), 3);
  EXPECT_EQ(uploaded(kTiles)[0], kRed);
}

TEST_F(BackgroundFunctions, BadBackgroundFilesLoadNothing) {
  const TBitmap32 image = filledImage(2, 2, kRed);
  std::string cut = backgroundFile(image);
  // Removing the last four bytes truncates the compressed block.
  cut.resize(cut.size() - 4);
  scratch.write("cut.qxbck", cut);
  scratch.write("magic.qxbck", backgroundFile(image, 1234320));
  scratch.write("version.qxbck", backgroundFile(image, kBackgroundFileMagic, 800));
  scratch.write("empty.qxbck", "");
  // A real PNG with the background-file extension: the content decides, not the extension.
  scratch.write("picture.qxbck", asText(encodePng(1, 1, base::Bytes{0, 0, 255, 255})));
  for (const char* name :
       {"cut.qxbck", "magic.qxbck", "version.qxbck", "empty.qxbck", "picture.qxbck", "none.qxbck"}) {
    EXPECT_EQ(real("background_add_background", {path(name).c_str()}), -1) << name;
    // Failed background-file replaces return 0 without clearing the slot, unlike a failed picture
    // replace.
    EXPECT_EQ(real("background_replace_background", {kSky, path(name).c_str()}), 0) << name;
  }
  // None of the failed adds left a fourth background behind.
  EXPECT_EQ(real("background_exists", {3}), 0);
  EXPECT_EQ(rowsOf(background(kSky).image()), rowsOf(filledImage(6, 4, kBlue)));
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(BackgroundFunctions, DeleteDuplicateAndAssign) {
  EXPECT_EQ(real("background_duplicate", {kTiles}), 3);
  EXPECT_EQ(real("background_get_width", {3}), 40);
  // The duplicate gets a texture of its own rather than sharing the original's.
  EXPECT_NE(background(3).texture(), background(kTiles).texture());

  // Assigning into the empty slot fills it and gives it the generated name used for new
  // backgrounds at that index.
  call("background_assign", {kEmptySlot, kSky});
  EXPECT_EQ(text("background_name", {kEmptySlot}), "__newbackground1");
  EXPECT_EQ(real("background_get_width", {kEmptySlot}), 6);
  call("background_assign", {kTiles, kSky});
  EXPECT_EQ(real("background_get_height", {kTiles}), 4);
  // After assignment the tiles slot holds the sky's pixels and has uploaded the same data to its
  // own texture.
  EXPECT_EQ(uploaded(kTiles), uploaded(kSky));

  const std::size_t textures = device.textures.size();
  EXPECT_EQ(real("background_delete", {kSky}), 1);
  // Deleting frees exactly one device texture, the sky's.
  EXPECT_EQ(device.textures.size(), textures - 1);
  EXPECT_EQ(real("background_exists", {kSky}), 0);
  EXPECT_EQ(text("background_name", {kSky}), "<undefined>");
  // The name is dropped from the lookup as well as from the slot.
  EXPECT_EQ(g().backgrounds.find("bg_sky"), -1);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(BackgroundFunctions, AbsentBackgroundsAreReported) {
  // The messages are checked in one list at the end, so their order must follow the order of these
  // calls.
  EXPECT_EQ(real("background_replace", {kEmptySlot, "x.png", 0, 0}), 0);
  EXPECT_EQ(real("background_replace_background", {kEmptySlot, "x.qxbck"}), 0);
  EXPECT_EQ(real("action_replace_background", {kEmptySlot, "x.png"}), 0);
  EXPECT_EQ(real("background_delete", {kEmptySlot}), 0);
  EXPECT_EQ(real("background_duplicate", {7}), 0);
  call("background_assign", {kSky, kEmptySlot});
  // Assigning into an index past the end is reported with the same message as assigning from an
  // empty slot.
  call("background_assign", {3, kSky});
  call("background_save", {kEmptySlot, "x.png"});
  // An empty file name is reported separately from a missing background.
  call("background_save", {kSky, ""});
  EXPECT_EQ(real("background_get_texture", {kEmptySlot}), -1);
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{
                "Trying to replace non-existing background.", "Trying to replace non-existing background.",
                "Trying to replace non-existing background.", "Trying to delete non-existing background.",
                "Trying to duplicate non-existing background.", "Error assigning a background.",
                "Error assigning a background.", "Trying to save non-existing background bitmap.",
                "Trying to save background bitmap to empty image file name.",
                "Trying to get texture from non-existing background."}));
  // None of the failed calls added or removed a slot.
  EXPECT_EQ(g().backgrounds.count(), 3);
  EXPECT_EQ(real("background_get_width", {kSky}), 6);
}

TEST_F(BackgroundFunctions, SavePngInAnyCaseElseABitmap) {
  call("background_replace", {kSky, png("two.png", imageOf({{kRed, 0x80FF0000}})).c_str(), 0, 0});
  // A mixed-case .PnG extension still gives PNG. The second save, with a .bmp name, writes a
  // bitmap.
  call("background_save", {kSky, path("out.PnG").c_str()});
  call("background_save", {kSky, path("out.bmp").c_str()});
  // Saving into a folder that does not exist fails without any message.
  call("background_save", {kSky, path("no/such/folder.png").c_str()});
  const auto saved = platform::loadPicture(contents("out.PnG"));
  ASSERT_TRUE(saved);
  // Loading the PNG back gives the same pixels, including the half-transparent second pixel.
  EXPECT_EQ(TBitmap32({saved->width, saved->height, saved->bgra}), background(kSky).image());
  const base::Bytes header = contents("out.bmp");
  ASSERT_GT(header.size(), 30u);
  EXPECT_EQ(header[0], 'B');
  // Byte 28 of a BMP file header holds the bits per pixel. 32 shows an alpha channel is stored.
  EXPECT_EQ(header[28], 32);  // bits per pixel: the alpha is kept
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(BackgroundFunctions, AlphaFromAnotherBackgroundAndTheReplaceAction) {
  // The empty slot needs a background in it before it can be replaced and used as an alpha source.
  call("background_assign", {kEmptySlot, kSky});
  call("background_replace",
       {kEmptySlot, png("grey.png", imageOf({{0xFF808080, 0xFF000000}})).c_str(), 0, 0});
  call("background_set_alpha_from_background", {kSky, kEmptySlot});
  // The source's grey 0x80 becomes the alpha of the sky's first pixel, and black gives alpha 0 for
  // the second.
  EXPECT_EQ(pixel(background(kSky).image(), 0, 0), 0x800000FFu);
  EXPECT_EQ(pixel(background(kSky).image(), 1, 0), 0x000000FFu);
  // The source is only 2 x 1, so sky pixels beyond it keep their alpha.
  EXPECT_EQ(pixel(background(kSky).image(), 2, 0), kBlue);
  EXPECT_EQ(uploaded(kSky)[0], 0x800000FFu);
  // An absent source index is ignored without adding to the error list.
  call("background_set_alpha_from_background", {kSky, 9});  // nothing, and no message

  EXPECT_EQ(
      real("action_replace_background", {kTiles, png("keyed.png", imageOf({{kMagenta, kRed}})).c_str()}), 1);
  EXPECT_EQ(pixel(background(kTiles).image(), 0, 0), kMagenta);  // the action keys nothing out
  EXPECT_TRUE(errors.messages.empty());
}

}  // namespace
}  // namespace tessaly::graphics::testing
