/*
 * Checks how fromPicture treats alpha and the transparent colour. It also checks that
 * loadPictureFile picks a reader by extension in any letter case and leaves the target image
 * untouched when loading fails. pictureOf turns test rows into a platform::Picture through
 * imageOf, and the GIF bytes are written to a scratch folder before loading.
 */
#include <gtest/gtest.h>

#include "Images.h"
#include "graphics/ImageFiles.h"
#include "graphics/PngWriter.h"
#include "platform/ScratchFolder.h"

namespace tessaly::graphics::testing {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The Picture takes the rows' size and pixels, with hasAlpha as given.
platform::Picture pictureOf(const Rows& rows, bool hasAlpha) {
  const TBitmap32 image = imageOf(rows);
  return {image.width, image.height, hasAlpha, image.pixels};
}

TEST(ImageFiles, PicturesOnTheirCanvas) {
  struct Case {
    const char* what;
    Rows picture;
    bool hasAlpha;
    Rows image;
  };
  for (const Case& c : {
           // With alpha, a picture whose alphas are all 0 becomes opaque, while a single nonzero
           // alpha keeps every alpha as stored. Without alpha, the alpha-0 pixel becomes
           // 0xFFFEFFFF.
           Case{"alpha kept", {{0x80FF0000, 0x00123456}}, true, {{0x80FF0000, 0x00123456}}},
           Case{"all alpha 0: opaque", {{0x00FF0000, 0x00123456}}, true, {{kRed, 0xFF123456}}},
           Case{"one alpha 1 keeps the others at 0",
                {{0x01FF0000, 0x00123456}},
                true,
                {{0x01FF0000, 0x00123456}}},
           Case{"transparent colour shows the canvas", {{0x00FF0000, kBlue}}, false, {{0xFFFEFFFF, kBlue}}},
           Case{"no alpha, no transparent colour", {{kRed, kBlue}}, false, {{kRed, kBlue}}},
       })
    EXPECT_EQ(rowsOf(fromPicture(pictureOf(c.picture, c.hasAlpha))), c.image) << c.what;
  // A zero width gives an empty bitmap even though the height is 3.
  EXPECT_EQ(fromPicture({0, 3, true, {}}), TBitmap32{});
}

// 2 x 1 pixels of palette indices 0 (red, the transparent index) and 1 (blue).
const std::string kTransparentGif = {
    'G',    'I',    'F',    '8', '9', 'a', 2, 0, 1, 0, '\x80', 0, 0,      '\xFF', 0, 0,
    0,      0,      '\xFF',                       // red and blue
    '\x21', '\xF9', 4,      1,   0,   0,   0, 0,  // index 0 transparent
    '\x2C', 0,      0,      0,   0,   2,   0, 1, 0, 0, 2,      2, '\x44', '\x0A', 0, '\x3B'};

TEST(ImageFiles, LoadChoosesTheReaderByExtensionInAnyCase) {
  ScratchFolder scratch;
  // The upper-case .PNG extension still selects the PNG reader, and half-transparent red comes
  // back unchanged.
  EXPECT_TRUE(savePng((scratch / "a.PNG").string(), 2, 1, imageOf({{kRed, 0x80FF0000}}).pixels));
  TBitmap32 image;
  ASSERT_TRUE(loadPictureFile(image, (scratch / "a.PNG").string()));
  EXPECT_EQ(rowsOf(image), (Rows{{kRed, 0x80FF0000}}));

  // The GIF's transparent index turns into 0xFFFEFFFF, the same as the transparent colour in
  // fromPicture.
  ASSERT_TRUE(loadPictureFile(image, scratch.write("t.gif", kTransparentGif).string()));
  EXPECT_EQ(rowsOf(image), (Rows{{0xFFFEFFFF, kBlue}}));

  // Failures leave the image as it was.
  std::filesystem::copy_file(scratch / "a.PNG", scratch / "a.txt");
  scratch.write("cut.gif", kTransparentGif.substr(0, 20));
  // a.txt holds valid PNG bytes yet fails, so the extension, not the content, picks the reader.
  // The 20-byte GIF prefix, a missing file and an empty name also fail.
  for (const char* name : {"a.txt", "cut.gif", "missing.png", ""})
    EXPECT_FALSE(loadPictureFile(image, (scratch / name).string())) << name;
  EXPECT_EQ(rowsOf(image), (Rows{{0xFFFEFFFF, kBlue}}));
}

}  // namespace
}  // namespace tessaly::graphics::testing
