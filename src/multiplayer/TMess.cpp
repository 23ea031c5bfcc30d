/*
 * Writes and reads the message block: a kind byte, a 32-bit id, a flag byte (1 for text, 0 for a
 * real), then the text or the 64-bit real. Decoding accepts only the two known kinds and flags and
 * refuses any leftover bytes.
 */
#include "multiplayer/TMess.h"

#include <algorithm>

#include "multiplayer/ByteCodec.h"

namespace tessaly::multiplayer {

base::Bytes encodeMessage(const TMess& m) {
  ByteWriter w;
  w.u8(m.kind);
  w.i32(m.id);
  if (m.value.isString()) {
    const std::string_view text = m.value.str.view();
    w.u8(1);
    w.text(text.substr(0, std::min<std::size_t>(text.size(), kMaxMessageText)));
  } else {
    w.u8(0);
    w.f64(m.value.real);
  }
  return w.take();
}

std::optional<TMess> decodeMessage(base::ByteView block) {
  ByteReader r(block);
  TMess m;
  m.kind = r.u8();
  m.id = r.i32();
  const std::uint8_t isString = r.u8();
  if (m.kind != kKindSharedData && m.kind != kKindUserMessage) return std::nullopt;
  // Text is read with the same limit that encodeMessage cuts to.
  if (isString == 1)
    m.value = script::RValue(script::RString(r.text(kMaxMessageText)));
  else if (isString == 0)
    m.value = script::RValue(r.f64());
  else
    return std::nullopt;
  if (!r.done()) return std::nullopt;
  return m;
}

}  // namespace tessaly::multiplayer
