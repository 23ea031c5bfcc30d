/*
 * Wraps zlib's one-shot compress2 and an inflate loop that grows its output buffer. Both throw
 * StreamError with offset 0 when zlib fails.
 */
#include "base/Zlib.h"

#include <zlib.h>

#include "base/StreamError.h"

namespace tessaly::base {

Bytes inflateZlib(ByteView compressed) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw StreamError("zlib: cannot start inflating", 0);
  zs.next_in = const_cast<Bytef*>(compressed.data());
  zs.avail_in = static_cast<uInt>(compressed.size());
  // The first guess is four times the input plus 64 bytes, so 100 compressed bytes start with 464.
  // Each time inflate fills the buffer it doubles, to 928 and so on, never past kMaxInflatedSize.
  Bytes out(compressed.size() * 4 + 64);
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (zs.total_out == out.size()) {
      // At the cap the loop stops with rc still Z_OK, so the check below reports the block as
      // corrupt.
      if (out.size() >= kMaxInflatedSize) break;
      out.resize(std::min(out.size() * 2, kMaxInflatedSize));
    }
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended before the stream did
    if (rc == Z_BUF_ERROR) rc = Z_OK;                  // output full: grow and go on
  }
  const auto produced = zs.total_out;
  inflateEnd(&zs);
  // Anything but a finished stream throws: a data error, input that ended early or output that
  // reached the cap.
  if (rc != Z_STREAM_END) throw StreamError("zlib: corrupt compressed block", 0);
  out.resize(produced);
  return out;
}

Bytes deflateZlib(ByteView plain, int level) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), level) != Z_OK)
    throw StreamError("zlib: cannot compress", 0);
  out.resize(size);
  return out;
}

}  // namespace tessaly::base
