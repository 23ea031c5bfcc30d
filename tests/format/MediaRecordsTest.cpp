/*
 * Pins the stored form of images, masks, sprites, backgrounds, sounds, fonts, paths and extension
 * packages. expectRoundTrip demands that a written record reads back equal and writes back to the
 * same bytes, while Fixture-built bytes fix the word order by hand. Case bundles a record's bytes
 * with a reader for its kind, so the version and truncation tests can run every kind the same way.
 * Damage splits three ways: a foreign version word throws FormatError, too few bytes throw
 * StreamError, and the writer throws FormatError for a record it could not read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/StreamError.h"
#include "format/RecordBytes.h"
#include "format/BackgroundRecord.h"
#include "format/ExtensionPackageRecord.h"
#include "format/FontRecord.h"
#include "format/FormatError.h"
#include "format/ImageRecord.h"
#include "format/PathRecord.h"
#include "format/SoundRecord.h"
#include "format/SpriteRecord.h"

using namespace tessaly;
using namespace tessaly::format::testing;

namespace {


// readAll also requires the record to consume every byte, so an extra or missing field fails here.
template <class R>
void expectRoundTrip(const R& record) {
  const base::Bytes bytes = written(record);
  const R back = readAll<R>(bytes);
  EXPECT_EQ(back, record);
  EXPECT_EQ(written(back), bytes);
}

format::ImageRecord image(std::int32_t w, std::int32_t h, std::uint8_t seed) {
  format::ImageRecord im{w, h, {}};
  // Four bytes per pixel, so 5 by 3 gives 60 bytes; the pattern wraps modulo 256.
  for (std::int64_t i = 0; i < format::pixelCount(im) * 4; ++i) im.pixels.push_back(static_cast<std::uint8_t>(seed + i * 7));
  return im;
}

format::MaskRecord mask(std::int32_t w, std::int32_t h) {
  format::MaskRecord m{w, h, 0, w - 1, h - 1, 0, {}};
  // One bit per pixel, with every third one cleared: for 3 by 2 the bits are 0 1 1 0 1 1.
  for (std::int32_t i = 0; i < w * h; ++i) m.bits.push_back(i % 3 != 0);
  return m;
}

format::SpriteRecord sprite(bool separate) {
  format::SpriteRecord s;
  s.xoffset = -3;
  s.yoffset = 17;
  s.images = {image(3, 2, 1), image(3, 2, 99)};
  s.separateMasks = separate;
  s.masks = separate ? std::vector{mask(3, 2), mask(3, 2)} : std::vector{mask(3, 2)};
  // Flipping the first mask makes it differ from the second, so a reader that reused one mask for
  // both images would fail the round trip.
  s.masks[0].bits.flip();
  return s;
}

format::FontRecord font() {
  format::FontRecord f;
  f.face = "Arial";
  f.size = 14;
  f.bold = true;
  f.first = 0;
  f.last = 255;
  for (std::int32_t c = 0; c < 256; ++c) f.glyphs[c] = {c, c + 1, 6, 13, 7, -c % 3};
  f.textureWidth = 4;
  f.textureHeight = 3;
  // Twelve alpha bytes, one per texel of the 4 by 3 texture.
  f.alpha = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 255};
  return f;
}

format::ExtensionFunction function(std::string name, std::int32_t id) {
  format::ExtensionFunction f;
  f.name = name;
  f.externalName = "ext_" + name;
  f.callingConvention = 11;
  f.id = id;
  f.argumentCount = 2;
  f.argumentTypes[1] = format::kExtensionTypeString;
  f.resultType = format::kExtensionTypeString;
  return f;
}

format::ExtensionPackageRecord package() {
  format::ExtensionPackageRecord p;
  p.name = "Effects";
  p.folderName = "temp42";
  p.seed = -123456789;
  format::ExtensionFile library{"fx.dll", 1, "fx_init", "fx_final", {function("fx_init", 0), function("fx_run", 1)},
                                {{"fx_max", "16 * 2"}, {"fx_name", "\"fx\""}}, {}};
  for (int i = 0; i < 3000; ++i) library.contents.push_back(static_cast<std::uint8_t>(i * i));
  format::ExtensionFile script{"fx.tsl", 2, "", "", {function("scr_a", 2)}, {}, {}};
  const std::string code = "#define scr_a\r\nreturn argument0 + 1;\r\n";
  script.contents.assign(code.begin(), code.end());
  format::ExtensionFile absent{"readme.txt", format::kExtensionFileWithoutContents, "", "", {}, {}, {}};
  format::ExtensionFile empty{"blank.dat", 4, "", "", {}, {}, {}};
  // The four files cover large contents, no contents, script text and an empty contents vector.
  p.files = {library, absent, script, empty};
  return p;
}

// Each record kind with a rich example, read and written through its public functions.
struct Case {
  const char* name;
  base::Bytes bytes;
  // Reads one record of the case's kind and throws the result away; the tests only look at what it
  // throws.
  std::function<void(base::CStream&)> read;
};

template <class R>
Case caseOf(const char* name, const R& record) {
  return {name, written(record), [](base::CStream& s) {
            R r;
            format::read(s, r);
          }};
}

std::vector<Case> richCases() {
  format::SoundRecord sound{3, ".mid", "C:\\music\\theme.mid", base::Bytes{'M', 'T', 'h', 'd'}, 16 | 2, 0.75, -0.5,
                            false};
  format::PathRecord path{1, false, 8, {{0, 0, 100}, {64.5, -32.25, 50}, {1e9, 3, 0}}};
  return {
      caseOf("image", image(5, 3, 0)),
      caseOf("background", format::BackgroundRecord{image(2, 7, 5)}),
      caseOf("sprite with separate masks", sprite(true)),
      caseOf("sprite with one mask", sprite(false)),
      caseOf("sound", sound),
      caseOf("font", font()),
      caseOf("path", path),
      caseOf("extension package", package()),
  };
}

}  // namespace

TEST(MediaRecords, RichRecordsRoundTrip) {
  expectRoundTrip(image(5, 3, 0));
  // Zero width with no pixels, and the all-default sprite, sound and package, check that empty
  // records keep their shape.
  expectRoundTrip(format::ImageRecord{0, 5, {}});
  expectRoundTrip(format::BackgroundRecord{image(2, 7, 5)});
  expectRoundTrip(sprite(true));
  expectRoundTrip(sprite(false));
  expectRoundTrip(format::SpriteRecord{});
  expectRoundTrip(format::SoundRecord{});
  expectRoundTrip(format::SoundRecord{0, ".wav", "a.wav", base::Bytes{}, 0, 0.5, 1, true});
  expectRoundTrip(font());
  expectRoundTrip(format::PathRecord{1, false, 8, {{0, 0, 100}, {64.5, -32.25, 50}}});
  expectRoundTrip(package());
  expectRoundTrip(format::ExtensionPackageRecord{});
}

TEST(MediaRecords, StoredLayout) {
  // Masks store their box as left, right, bottom, top, then the bits row by row.
  format::SpriteRecord s{4, 5, {format::ImageRecord{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}}}, false,
                         {format::MaskRecord{2, 1, 5, 6, 7, 8, {false, true}}}};
  Fixture sf;
  // Sprite version, offsets 4 and 5, one image, then the image's own version, size and pixel
  // block. After that come separateMasks 0 and the single mask: its version, size, the box words 5
  // 6 7 8 and one word per bit. No mask count is stored when masks are not separate.
  sf.i({800, 4, 5, 1, 800, 2, 1}).block({1, 2, 3, 4, 5, 6, 7, 8}).i({0, 800, 2, 1, 5, 6, 7, 8, 0, 1});
  EXPECT_EQ(readAll<format::SpriteRecord>(sf.bytes()), s);
  EXPECT_EQ(written(s), sf.bytes());

  format::SoundRecord sound{2, ".wav", "x", base::Bytes{9}, 4, 0.25, -1, true};
  Fixture so;
  // The word 1 ahead of the data block says that a block follows; the default record below writes
  // 0 there and no block.
  so.i({800, 2}).str(".wav").str("x").i({1}).block({9}).i({4}).real(0.25).real(-1).i({1});
  EXPECT_EQ(readAll<format::SoundRecord>(so.bytes()), sound);
  EXPECT_EQ(written(sound), so.bytes());
  Fixture noData;
  noData.i({800, 0}).str("").str("").i({0, 0}).real(1).real(0).i({1});
  EXPECT_EQ(written(format::SoundRecord{}), noData.bytes());

  Fixture pf;
  // Path version, three words, a point count of 1, then three reals per point.
  pf.i({530, 1, 0, 3, 1}).real(1).real(2).real(3);
  EXPECT_EQ(readAll<format::PathRecord>(pf.bytes()), (format::PathRecord{1, false, 3, {{1, 2, 3}}}));

  Fixture bf;
  bf.i({710, 800, 1, 1}).block({1, 2, 3, 4});
  EXPECT_EQ(readAll<format::BackgroundRecord>(bf.bytes()), (format::BackgroundRecord{{1, 1, {1, 2, 3, 4}}}));

  format::FontRecord f = font();
  Fixture ff;
  ff.i({800}).str("Arial").i({14, 1, 0, 0, 255});
  // Six words per glyph for all 256 glyphs, then the texture size and the alpha as one block.
  for (const auto& g : f.glyphs) ff.i({g.x, g.y, g.width, g.height, g.advance, g.offset});
  ff.i({4, 3}).block(f.alpha);
  EXPECT_EQ(written(f), ff.bytes());
}

TEST(MediaRecords, WrongVersionFails) {
  struct VersionCase {
    const char* name;
    Case record;
    std::size_t offset;  // of the version word to spoil
  };
  format::ExtensionPackageRecord withFunction, withConstant;
  withFunction.files = {{"", 4, "", "", {format::ExtensionFunction{}}, {}, {}}};
  withConstant.files = {{"", 4, "", "", {}, {format::ExtensionConstant{}}, {}}};
  // The offsets follow the layout. A sprite's first image version comes after its own version, two
  // offsets and an image count, at 16. In a package, four words precede the file's version at 16.
  // With empty names, the function version lands at 40, or the constant version at 44 after a zero
  // function count.
  const VersionCase cases[] = {
      {"image", caseOf("", image(1, 1, 0)), 0},
      {"background", caseOf("", format::BackgroundRecord{}), 0},
      {"image inside a background", caseOf("", format::BackgroundRecord{}), 4},
      {"sprite", caseOf("", sprite(true)), 0},
      {"image inside a sprite", caseOf("", sprite(true)), 16},
      {"sound", caseOf("", format::SoundRecord{}), 0},
      {"font", caseOf("", font()), 0},
      {"path", caseOf("", format::PathRecord{}), 0},
      {"package", caseOf("", package()), 0},
      {"extension file", caseOf("", withConstant), 16},
      {"extension function", caseOf("", withFunction), 40},
      {"extension constant", caseOf("", withConstant), 44},
  };
  for (const auto& c : cases) {
    base::Bytes bytes = c.record.bytes;
    // XOR 1 on the word's low byte turns, for example, 800 into 801.
    bytes.at(c.offset) ^= 1;
    base::CStream s(bytes);
    EXPECT_THROW(c.record.read(s), format::FormatError) << c.name;
  }
}

TEST(MediaRecords, MaskOfAnotherVersionStaysEmpty) {
  // Nothing after the foreign version word belongs to the mask; a sprite in its resource block
  // ignores whatever is left.
  Fixture f;
  f.i({800, 0, 0, 1, 800, 1, 1}).block({1, 2, 3, 4}).i({0, 799, 1, 1, 0, 0, 0, 0, 1});
  base::CStream s(f.bytes());
  format::SpriteRecord sp;
  format::read(s, sp);
  ASSERT_EQ(sp.masks.size(), 1u);
  EXPECT_EQ(sp.masks[0], format::MaskRecord{});
  // The seven words after 799 remain, so the mask read stopped right after its version word.
  EXPECT_EQ(s.remaining(), 7u * 4);
  // The empty mask writes back as a valid one.
  expectRoundTrip(sp);
}

TEST(MediaRecords, TruncatedRecordsThrowStreamError) {
  for (const Case& c : richCases()) {
    // Every proper prefix, down to zero bytes, must throw, so no record can finish early on
    // partial data.
    for (std::size_t size = 0; size < c.bytes.size(); ++size) {
      base::CStream s(base::Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(size)));
      EXPECT_THROW(c.read(s), base::StreamError) << c.name << " cut to " << size << " bytes";
    }
  }
}

TEST(MediaRecords, ImagePixelBlock) {
  constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max();
  struct BlockCase {
    const char* name;
    std::int32_t width, height;
    std::size_t blockSize;
    bool fails;
  };
  // These must all throw: int32 max squared pixels against 16 bytes, 2^30 pixels needing 4 GiB
  // against 64 bytes, and 2 by 2 needing 16 against 15. (-2) * (-2) = 4 pixels read 16 bytes,
  // while -1 * 5 reads no block.
  const BlockCase cases[] = {
      {"huge claim, few bytes", big, big, 16, true},
      {"huge width, one row short", 1 << 20, 1 << 10, 64, true},
      {"one byte short", 2, 2, 15, true},
      {"negative size pair counts as positive", -2, -2, 16, false},
      {"negative width has no block", -1, 5, 0, false},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.i({800, c.width, c.height});
    if (c.blockSize > 0) f.block(base::Bytes(c.blockSize, 7));
    base::CStream s(f.bytes());
    format::ImageRecord im;
    if (c.fails) {
      EXPECT_THROW(format::read(s, im), base::StreamError) << c.name;
    } else {
      EXPECT_NO_THROW(format::read(s, im)) << c.name;
      EXPECT_EQ(im.pixels.size(), c.blockSize) << c.name;
      EXPECT_TRUE(s.atEnd()) << c.name;
    }
  }

  // Bytes beyond the pixels are dropped, so what was read writes back as a well-formed record.
  Fixture extra;
  // A 1 by 1 image needs four bytes, and the other two are dropped.
  extra.i({800, 1, 1}).block({1, 2, 3, 4, 5, 6});
  const auto im = readAll<format::ImageRecord>(extra.bytes());
  EXPECT_EQ(im.pixels, (base::Bytes{1, 2, 3, 4}));
  expectRoundTrip(im);
}

TEST(MediaRecords, HugeMaskFailsBeforeAllocating) {
  Fixture f;
  // The mask claims 2^30 by 2^30 bits with only a few words left, which must fail on the short
  // data rather than allocate.
  f.i({800, 0, 0, 1, 800, 1, 1}).block({1, 2, 3, 4}).i({0, 800, 1 << 30, 1 << 30, 0, 0, 0, 0, 1, 1});
  base::CStream s(f.bytes());
  format::SpriteRecord sp;
  EXPECT_THROW(format::read(s, sp), base::StreamError);
}

TEST(MediaRecords, WriterRefusesRecordsItCouldNotReadBack) {
  format::ExtensionPackageRecord kind3WithContents;
  kind3WithContents.files = {{"x", format::kExtensionFileWithoutContents, "", "", {}, {}, {1}}};
  format::SpriteRecord missingMask = sprite(true);
  missingMask.masks.pop_back();
  format::SpriteRecord masksWithoutImages;
  masksWithoutImages.masks = {format::MaskRecord{}};
  format::SpriteRecord shortMask = sprite(false);
  shortMask.masks[0].bits.pop_back();
  // Each refusal matches a rule the reader relies on: 16 bytes for 2 by 2, no pixels without a
  // width, one mask per image when separate, masks only with images, w * h mask bits, and no
  // contents on a contents-free file.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"pixels short of the size", [] { written(format::ImageRecord{2, 2, base::Bytes(15)}); }},
      {"pixels without a size", [] { written(format::ImageRecord{0, 2, base::Bytes(4)}); }},
      {"separate masks one short", [&] { written(missingMask); }},
      {"a mask without images", [&] { written(masksWithoutImages); }},
      {"mask bits one short", [&] { written(shortMask); }},
      {"kind 3 with contents", [&] { written(kind3WithContents); }},
  };
  for (const auto& [name, write] : cases) EXPECT_THROW(write(), format::FormatError) << name;
}

TEST(MediaRecords, ExtensionFunctionsAreNormalisedOnRead) {
  format::ExtensionFunction raw = function("f", 3);
  // The stored name has surrounding whitespace and the external name is blank. Reading trims the
  // name, fills the external name from it, resets the types of a six-argument function and
  // replaces result type 0 with real.
  raw.name = " \tf\r\n";
  raw.externalName = "  ";
  raw.argumentCount = 6;
  raw.resultType = 0;
  format::ExtensionPackageRecord p;
  p.files = {{"lib.dll", 1, "", "", {raw}, {}, {}}};
  const auto back = readAll<format::ExtensionPackageRecord>(written(p));
  const format::ExtensionFunction& f = back.files.at(0).functions.at(0);
  EXPECT_EQ(f.name, "f");
  EXPECT_EQ(f.externalName, "f");
  EXPECT_EQ(f.argumentTypes, format::ExtensionFunction{}.argumentTypes) << "more than four arguments are all real";
  EXPECT_EQ(f.resultType, format::kExtensionTypeReal);
  expectRoundTrip(back);
}

TEST(MediaRecords, ExtensionFileDataIsScrambledAfterItsFifthByte) {
  // With empty names the file data block starts at byte 44: package 700, two names, file count,
  // then the file's 700, name, kind, two function names and two empty counts.
  format::ExtensionPackageRecord p;
  const std::string text(400, 'a');
  p.files = {{"", 4, "", "", {}, {}, base::Bytes(text.begin(), text.end())}};
  std::vector<base::Bytes> stored;
  // The plain form is the seed word followed by the compressed contents.
  for (std::int32_t seed : {0, 1, -1, 987654}) {
    p.seed = seed;
    const base::Bytes bytes = written(p);
    base::CStream plain;
    plain.WriteInteger(seed);
    plain.WriteCompressedBlock(p.files[0].contents);
    base::CStream s(bytes);
    s.seek(44);
    const base::Bytes data = s.ReadBlock().takeBytes();
    ASSERT_EQ(data.size(), plain.size());
    // The first five bytes, the seed and one byte more, stay plain, while the rest differs from
    // the unscrambled bytes.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 5, plain.bytes().begin())) << "seed and the byte after it";
    EXPECT_FALSE(std::equal(data.begin() + 5, data.end(), plain.bytes().begin() + 5)) << seed;
    EXPECT_EQ(readAll<format::ExtensionPackageRecord>(bytes), p);
    stored.push_back(data);
  }
  EXPECT_NE(stored[1], stored[2]) << "the seed chooses the scrambling";
}

TEST(MediaRecords, CorruptExtensionFileDataThrowsStreamError) {
  base::Bytes bytes = written(package());
  bytes.back() ^= 0xFF;  // inside the last compressed block
  base::CStream s(bytes);
  format::ExtensionPackageRecord p;
  EXPECT_THROW(format::read(s, p), base::StreamError);

  // A data block too short to hold its seed.
  Fixture f;
  // A two-byte data block cannot hold the four-byte seed word.
  f.i({700}).str("p").str("").i({0}).block({1, 2});
  base::CStream t(f.bytes());
  EXPECT_THROW(format::read(t, p), base::StreamError);
}
