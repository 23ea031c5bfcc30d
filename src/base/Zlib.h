#pragma once
#include "base/Bytes.h"

namespace tessaly::base {

// One zlib stream (header, deflate data, Adler-32). Throws StreamError when the data does not
// inflate or would inflate beyond kMaxInflatedSize.
Bytes inflateZlib(ByteView compressed);
// Deterministic for equal input, so a written record reads back and writes again to the same bytes.
Bytes deflateZlib(ByteView plain, int level = -1);

// No record of a game comes near this; a larger claim is corrupt data, not a reason to exhaust memory.
inline constexpr std::size_t kMaxInflatedSize = std::size_t{512} << 20;

}  // namespace tessaly::base
