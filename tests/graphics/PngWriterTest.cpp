/*
 * Checks the bytes of encodePng. The signature and IHDR declare 8-bit RGBA, the IEND trailer is
 * fixed, IDAT holds zlib-compressed rows with a leading filter byte, and every chunk carries a
 * CRC-32. A real decoder must read the BGRA pixels back unchanged, and pixel data that does not
 * fill the image gives no output.
 */
#include "graphics/PngWriter.h"

#include <gtest/gtest.h>

#include "base/Zlib.h"
#include "platform/PictureFile.h"

using namespace tessaly;

TEST(PngWriter, ExactHeaderAndTrailerAndReadableByARealDecoder) {
  // 3 x 2 pixels, BGRA, with distinct colours and alphas
  const base::Bytes bgra = {0, 0, 255, 255,  0, 255, 0, 128,  255, 0, 0, 0,
                            1, 2, 3, 4,      10, 20, 30, 40,   200, 100, 50, 255};
  const base::Bytes png = graphics::encodePng(3, 2, bgra);
  // The IHDR data is width 3 and height 2 as big-endian words, then bit depth 8, colour type 6
  // (RGBA), and zero compression, filter and interlace.
  const base::Bytes start = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                             0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), png.begin()));
  const base::Bytes end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(end.begin(), end.end(), png.end() - 12));

  const auto back = platform::loadPicture(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->bgra, bgra);
}

TEST(PngWriter, ChunkChecksumsAndRowsOfATwoPixelImage) {
  // This is the standard CRC-32 check value for "abc".
  EXPECT_EQ(graphics::crc32(base::Bytes{'a', 'b', 'c'}), 0x352441C2u);
  // Opaque blue (0xFF0000FF) and half-transparent red (0x80FF0000) as BGRA bytes.
  const base::Bytes png = graphics::encodePng(2, 1, base::Bytes{255, 0, 0, 255, 0, 0, 255, 128});
  const auto word = [&png](std::size_t at) {
    return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 | png[at + 3];
  };
  EXPECT_EQ(word(29), 0xF4227F8Au);  // after the signature, length, type and 13 data bytes
  ASSERT_EQ(std::string(png.begin() + 37, png.begin() + 41), "IDAT");
  // The IDAT length is the big-endian word just before its type at 37.
  const std::uint32_t idatLength = word(33);
  const base::Bytes idat(png.begin() + 41, png.begin() + 41 + idatLength);
  // Each row starts with filter byte 0, then RGBA: blue as 0, 0, 255, 255 and red as 255, 0, 0,
  // 128.
  EXPECT_EQ(base::inflateZlib(idat), (base::Bytes{0, 0, 0, 255, 255, 255, 0, 0, 128}));
  // The chunk CRC covers the type and data, starting at 37 for idatLength + 4 bytes.
  EXPECT_EQ(word(41 + idatLength), graphics::crc32(base::ByteView(png).subspan(37, idatLength + 4)));
  EXPECT_EQ(png.size(), 41 + idatLength + 4 + 12);  // IEND follows at once

  EXPECT_TRUE(graphics::encodePng(2, 2, base::Bytes{1, 2, 3, 4}).empty()) << "pixels that do not fill the image";
}
