/*
 * Encodes a frame of every kind and decodes it back, and checks that damaged byte strings are
 * refused. `encodeFrame` and `decodeFrame` carry the header, the kind and the fields of each
 * frame. `encodeMessage` and `decodeMessage` lay out the message blocks carried inside data
 * frames. The tests patch single bytes at known offsets to show which fields the decoder checks.
 */
#include <gtest/gtest.h>

#include "multiplayer/Frames.h"
#include "multiplayer/TMess.h"

namespace tessaly::multiplayer {
namespace {

// An id with every byte set to `b`.
GameId gameId(std::uint8_t b) {
  GameId g{};
  g.fill(b);
  return g;
}

// One frame for each kind, filling only the fields that kind carries. The data frame's block is a
// real encoded message.
std::vector<Frame> everyKind() {
  std::vector<Frame> frames;
  frames.push_back({.kind = FrameKind::Discover, .game = gameId(7)});
  frames.push_back({.kind = FrameKind::SessionInfo,
                    .game = gameId(7),
                    .session = gameId(9),
                    .name = "room",
                    .count = 2,
                    .limit = 4,
                    .port = 4100});
  frames.push_back(
      {.kind = FrameKind::Join, .game = gameId(7), .session = gameId(9), .name = "ann", .player = 12});
  frames.push_back({.kind = FrameKind::Welcome,
                    .session = gameId(9),
                    .player = 5,
                    .target = 4,
                    .flag = true,
                    .players = {{4, "host"}, {5, "ann"}}});
  frames.push_back({.kind = FrameKind::Refused});
  frames.push_back({.kind = FrameKind::PlayerJoined, .name = "bob", .player = 6});
  frames.push_back({.kind = FrameKind::PlayerLeft, .player = 6});
  frames.push_back({.kind = FrameKind::Data,
                    .player = 5,
                    .target = 0,
                    .block = encodeMessage({0, kKindUserMessage, 3, script::RValue("hi")})});
  frames.push_back({.kind = FrameKind::Leave});
  frames.push_back({.kind = FrameKind::HostMoved, .player = 5, .address = 0x0100007f, .port = 4200});
  return frames;
}

TEST(Frames, EveryKindComesBackAsWritten) {
  for (const Frame& f : everyKind()) {
    // Each frame must survive an encode and decode unchanged.
    const std::optional<Frame> back = decodeFrame(encodeFrame(f));
    ASSERT_TRUE(back) << static_cast<int>(f.kind);
    EXPECT_EQ(*back, f) << static_cast<int>(f.kind);
  }
}

// Every cut of a valid frame, and each with a byte too many, is refused (data frames carry the
// rest of the frame as their block, so for them a cut is only refused when the block breaks).
TEST(Frames, CutOrPaddedFramesAreRefused) {
  for (const Frame& f : everyKind()) {
    const base::Bytes bytes = encodeFrame(f);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      const std::optional<Frame> cut = decodeFrame(base::ByteView(bytes).first(n));
      // A data frame cut past its fixed fields still decodes, with the shorter rest taken as its
      // block.
      if (f.kind == FrameKind::Data && n >= kFrameHeaderSize + 8) continue;
      EXPECT_FALSE(cut) << static_cast<int>(f.kind) << " cut to " << n;
    }
    base::Bytes padded = bytes;
    padded.push_back(0);
    // A data frame treats an extra byte as part of its block, so only the other kinds are checked
    // for padding.
    if (f.kind != FrameKind::Data) {
      EXPECT_FALSE(decodeFrame(padded)) << static_cast<int>(f.kind);
    }
  }
}

TEST(Frames, ForeignHeadersAndOversizedFieldsAreRefused) {
  const base::Bytes good = encodeFrame({.kind = FrameKind::PlayerJoined, .name = "bob", .player = 6});
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  };
  // Offsets in the PlayerJoined frame: magic from 0, version at 4, kind at 5, and the name's
  // length byte at 13. Kinds 0 and 11 are both refused.
  for (const Case& c : {Case{"magic", 0, 'X'}, Case{"version", 4, 2}, Case{"kind 0", 5, 0},
                        Case{"kind 11", 5, 11}, Case{"name length", 13, 0xff}}) {
    base::Bytes bad = good;
    bad[c.at] = c.value;
    EXPECT_FALSE(decodeFrame(bad)) << c.what;
  }
  Frame welcome{.kind = FrameKind::Welcome, .player = 1};
  base::Bytes bytes = encodeFrame(welcome);
  // In a welcome frame, the byte 24 past the header is the flag and the next byte is the player
  // count.
  bytes[kFrameHeaderSize + 24] = 2;  // the host-may-move flag is a 0 or a 1
  EXPECT_FALSE(decodeFrame(bytes));
  bytes[kFrameHeaderSize + 24] = 0;
  bytes[kFrameHeaderSize + 25] = 0xff;  // more players than a session can hold
  EXPECT_FALSE(decodeFrame(bytes));
  // A data frame whose block is 70000 bytes long is refused.
  base::Bytes huge = encodeFrame({.kind = FrameKind::Data});
  huge.resize(huge.size() + 70000, 0);
  EXPECT_FALSE(decodeFrame(huge));
}

TEST(MessageBlock, LaidOutLittleEndianAndCutAt32000) {
  // The layout is 1 kind byte, 4 id bytes low first, 1 value-kind byte and 8 bytes of double, 14
  // in all.
  const base::Bytes real = encodeMessage({0, kKindUserMessage, 0x01020304, script::RValue(1.5)});
  ASSERT_EQ(real.size(), 14u);
  EXPECT_EQ(real[0], 1);
  EXPECT_EQ(real[1], 0x04);
  EXPECT_EQ(real[4], 0x01);
  EXPECT_EQ(real[5], 0);
  // The last byte is the top byte of the little-endian double.
  EXPECT_EQ(real[13], 0x3f);  // 1.5 = 0x3FF8000000000000

  const std::string long40k(40000, 'a');
  const std::optional<TMess> text =
      decodeMessage(encodeMessage({0, kKindSharedData, 7, script::RValue(script::RString(long40k))}));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->kind, kKindSharedData);
  EXPECT_EQ(text->id, 7);
  ASSERT_TRUE(text->value.isString());
  // A 40000-character string comes back cut to 32000 characters.
  EXPECT_EQ(text->value.str.size(), 32000u);
}

TEST(MessageBlock, MalformedBlocksAreRefused) {
  const base::Bytes good = encodeMessage({0, kKindUserMessage, 1, script::RValue("abc")});
  base::Bytes kind = good;
  kind[0] = 2;
  base::Bytes valueKind = good;
  valueKind[5] = 3;
  base::Bytes tooLong = encodeMessage({0, kKindUserMessage, 1, script::RValue("")});
  // Bytes 6 and 7 hold the string length low byte first, so 0x01 then 0x7d claim 0x7d01 bytes.
  tooLong[6] = 0x01;  // 32001 bytes claimed, none there
  tooLong[7] = 0x7d;
  for (const base::Bytes& b :
       {kind, valueKind, tooLong, base::Bytes(good.begin(), good.end() - 1), base::Bytes{}})
    EXPECT_FALSE(decodeMessage(b));
}

}  // namespace
}  // namespace tessaly::multiplayer
