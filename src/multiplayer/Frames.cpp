/*
 * Encodes and decodes session frames: six header bytes (four magic bytes, the protocol version and
 * the kind) followed by the kind's fields. The fields template is instantiated once with Writer,
 * which appends each field from a const Frame, and once with Reader, which fills a Frame from
 * bytes, so both directions visit the same fields in the same order. decodeFrame accepts a frame
 * only when the header matches and the reader reports done after the fields. Writer cuts names and
 * player lists to the same limits that Reader applies.
 */
#include "multiplayer/Frames.h"

#include "multiplayer/ByteCodec.h"
#include "multiplayer/TMess.h"

namespace tessaly::multiplayer {

namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'S', 'L', 'Y'};
// The largest data frame: its two ids and the largest message block.
constexpr std::size_t kMaxBlock = 10 + kMaxMessageText;

// One description of each kind's fields serves both directions, so the writer and the reader
// cannot drift apart.
template <class Io>
void fields(Io& io, FrameKind kind) {
  // Refused and Leave carry only the header.
  switch (kind) {
    case FrameKind::Discover:
      io.id16(io.f.game);
      break;
    case FrameKind::SessionInfo:
      io.id16(io.f.game);
      io.id16(io.f.session);
      io.u16(io.f.port);
      io.u32(io.f.count);
      io.u32(io.f.limit);
      io.name(io.f.name);
      break;
    case FrameKind::Join:
      io.id16(io.f.game);
      io.id16(io.f.session);
      io.i32(io.f.player);  // 0 for a new player, else the id it had under the host that left
      io.name(io.f.name);
      break;
    case FrameKind::Welcome:
      io.id16(io.f.session);
      io.i32(io.f.player);  // the joiner's id
      io.i32(io.f.target);  // the host's id
      io.flag(io.f.flag);   // the host may move
      io.players(io.f.players);
      break;
    case FrameKind::Refused:
      break;
    case FrameKind::PlayerJoined:
      io.i32(io.f.player);
      io.name(io.f.name);
      break;
    case FrameKind::PlayerLeft:
      io.i32(io.f.player);
      break;
    case FrameKind::Data:
      io.i32(io.f.player);  // sender
      io.i32(io.f.target);  // addressee, 0 for all
      // The block is read as everything that remains, so it must stay the last field of Data.
      io.block(io.f.block);
      break;
    case FrameKind::Leave:
      break;
    case FrameKind::HostMoved:
      io.i32(io.f.player);  // the new host
      io.u32(io.f.address);
      io.u16(io.f.port);
      break;
  }
}

struct Writer {
  const Frame& f;
  ByteWriter w;
  // Ids are written as 16 raw bytes with no length prefix.
  void id16(const std::array<std::uint8_t, 16>& id) { w.bytes(id); }
  void u16(std::uint16_t v) { w.u16(v); }
  void u32(std::uint32_t v) { w.u32(v); }
  void i32(std::int32_t v) { w.i32(v); }
  void flag(bool v) { w.u8(v ? 1 : 0); }
  // Names are cut to kMaxNameLength bytes, the same limit the reader passes to text.
  void name(const std::string& s) { w.text(std::string_view(s).substr(0, kMaxNameLength)); }
  void players(const std::vector<PlayerEntry>& list) {
    // The count goes first; players beyond kMaxListedPlayers are left out of the frame.
    const std::size_t n = std::min(list.size(), kMaxListedPlayers);
    w.u32(static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      w.i32(list[i].id);
      name(list[i].name);
    }
  }
  // Written without a length, because the reader takes the rest of the frame as the block.
  void block(const base::Bytes& b) { w.bytes(b); }
};

struct Reader {
  Frame& f;
  ByteReader r;
  void id16(std::array<std::uint8_t, 16>& id) { r.into(id.data(), id.size()); }
  void u16(std::uint16_t& v) { v = r.u16(); }
  void u32(std::uint32_t& v) { v = r.u32(); }
  void i32(std::int32_t& v) { v = r.i32(); }
  void flag(bool& v) {
    const std::uint8_t b = r.u8();
    // Only 0 and 1 are accepted as a flag byte.
    if (b > 1) r.fail();
    v = b == 1;
  }
  void name(std::string& s) { s = r.text(kMaxNameLength); }
  void players(std::vector<PlayerEntry>& list) {
    const std::uint32_t n = r.u32();
    // The count is checked before any entry is added, so a forged count cannot grow the list past
    // 256, and the loop stops once the reader fails.
    if (n > kMaxListedPlayers) return r.fail();
    for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
      PlayerEntry& p = list.emplace_back();
      p.id = r.i32();
      p.name = r.text(kMaxNameLength);
    }
  }
  void block(base::Bytes& b) {
    const base::ByteView rest = r.rest();
    // More than kMaxBlock remaining bytes fails the frame.
    if (rest.size() > kMaxBlock) return r.fail();
    b.assign(rest.begin(), rest.end());
  }
};

bool knownKind(std::uint8_t k) {
  // Kinds 1 to 10 are known; 0 and anything higher are rejected before any field is read.
  return k >= static_cast<std::uint8_t>(FrameKind::Discover) &&
         k <= static_cast<std::uint8_t>(FrameKind::HostMoved);
}

}  // namespace

base::Bytes encodeFrame(const Frame& f) {
  // Writer holds the frame by reference, and fields reads each value through io.f.
  Writer io{f, {}};
  io.w.bytes(kMagic);
  io.w.u8(kProtocolVersion);
  io.w.u8(static_cast<std::uint8_t>(f.kind));
  fields(io, f.kind);
  return io.w.take();
}

std::optional<Frame> decodeFrame(base::ByteView bytes) {
  // Bytes 0 to 3 are the magic, byte 4 the version and byte 5 the kind; a frame of another version
  // is rejected whole.
  if (bytes.size() < kFrameHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()) ||
      bytes[4] != kProtocolVersion || !knownKind(bytes[5]))
    return std::nullopt;
  Frame f;
  f.kind = static_cast<FrameKind>(bytes[5]);
  Reader io{f, ByteReader(bytes.subspan(kFrameHeaderSize))};
  fields(io, f.kind);
  if (!io.r.done()) return std::nullopt;
  return f;
}

}  // namespace tessaly::multiplayer
