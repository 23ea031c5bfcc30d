/*
 * Tests CStream, a byte buffer with a read/write position, covering integer, real, boolean and
 * string fields, length-prefixed blocks both plain and zlib-compressed, optional bitmaps, and hex
 * text. The integers helper writes 32-bit values and seeks back to 0, so a test reads from the
 * start what it has just written. Reading past the end, or trusting a length that is negative or
 * longer than the remaining data, must throw StreamError.
 */
#include "base/CStream.h"

#include <gtest/gtest.h>

#include "base/StreamError.h"
#include "base/Zlib.h"

using tessaly::base::Bytes;
using tessaly::base::CStream;
using tessaly::base::StreamError;

namespace {

// Each integer takes four bytes, which the position checks below rely on.
CStream integers(std::initializer_list<std::int32_t> values) {
  CStream s;
  for (auto v : values) s.WriteInteger(v);
  s.seek(0);
  return s;
}

TEST(CStream, BooleansAreTrueOnlyAboveZero) {
  CStream s = integers({-1, 0, 1, 2});
  EXPECT_FALSE(s.ReadBoolean());
  EXPECT_FALSE(s.ReadBoolean());
  EXPECT_TRUE(s.ReadBoolean());
  EXPECT_TRUE(s.ReadBoolean());
}

TEST(CStream, EmptyAndNegativeStringsConsumeOnlyTheirLength) {
  // The lengths 0 and -5 both read as an empty string and consume only their own four bytes, so
  // the position reaches 8. The next length, 7, then has no bytes behind it.
  CStream s = integers({0, -5, 7});
  EXPECT_EQ(s.ReadString(), "");
  EXPECT_EQ(s.ReadString(), "");
  EXPECT_EQ(s.position(), 8u);
  EXPECT_THROW(s.ReadString(), StreamError);  // claims 7 bytes that are not there
}

TEST(CStream, ScalarsRoundTrip) {
  CStream s;
  s.WriteInteger(-123456789);
  s.WriteReal(-0.1);
  s.WriteString(std::string("a\0b\xe9", 4));
  s.WriteBoolean(true);
  s.seek(0);
  EXPECT_EQ(s.ReadInteger(), -123456789);
  EXPECT_EQ(s.ReadReal(), -0.1);
  EXPECT_EQ(s.ReadString(), std::string("a\0b\xe9", 4));
  EXPECT_TRUE(s.ReadBoolean());
  EXPECT_TRUE(s.atEnd());
  EXPECT_THROW(s.ReadInteger(), StreamError);
  EXPECT_THROW(s.ReadReal(), StreamError);
}

TEST(CStream, EmptyBlocksReadAsEmptyStreams) {
  // A zero-length block, plain or compressed, consumes only its length field, so 42 is the next
  // value read.
  CStream s = integers({0, 0, 42});
  EXPECT_EQ(s.ReadBlock().size(), 0u);
  EXPECT_EQ(s.ReadCompressedBlock().size(), 0u);
  EXPECT_EQ(s.ReadInteger(), 42);
}

TEST(CStream, BadBlockLengthsAndDataFail) {
  // A negative length fails, and so does a length of 5 with only four bytes after it.
  EXPECT_THROW(integers({-1}).ReadBlock(), StreamError);
  EXPECT_THROW(integers({5, 1}).ReadBlock(), StreamError);
}

TEST(CStream, BlocksRoundTripAndCorruptZlibFails) {
  CStream s;
  const Bytes content{1, 2, 3, 250};
  s.WriteBlock(content);
  s.WriteCompressedBlock(content);
  // A missing bitmap reads back as no value, which is distinct from a present one.
  s.WriteBitmap(std::nullopt);
  s.WriteBitmap(content);
  s.seek(0);
  EXPECT_EQ(s.ReadBlock().bytes(), content);
  CStream inner = s.ReadCompressedBlock();
  EXPECT_EQ(inner.bytes(), content);
  EXPECT_EQ(inner.position(), 0u);
  EXPECT_FALSE(s.ReadBitmap().has_value());
  EXPECT_EQ(s.ReadBitmap(), content);

  // Eight bytes follow the length 8, so the length itself is satisfied; the throw has to come from
  // inflating bytes that are not zlib data.
  CStream corrupt = integers({8, 0x12345678, 0x0badf00d});
  EXPECT_THROW(corrupt.ReadCompressedBlock(), StreamError);
  Bytes truncated = tessaly::base::deflateZlib(content);
  truncated.pop_back();
  EXPECT_THROW(tessaly::base::inflateZlib(truncated), StreamError);
}

TEST(CStream, HexTextBothWays) {
  CStream s(Bytes{10, 255});
  EXPECT_EQ(s.ToHex(), "0AFF");
  CStream t;
  // The odd trailing digit is dropped and the conversion still succeeds, giving two bytes with the
  // position reset to 0.
  ASSERT_TRUE(t.FromHex("0AFF1"));
  EXPECT_EQ(t.bytes(), (Bytes{10, 255}));
  EXPECT_EQ(t.position(), 0u);
  EXPECT_FALSE(t.FromHex("0AZZ"));
  EXPECT_EQ(t.bytes(), (Bytes{10, 255})) << "a failed conversion leaves the stream as it was";
}

}  // namespace
