/*
 * Reads and writes a little-endian binary encoding over one byte buffer and a position. Every read
 * checks through need() that enough bytes remain, and otherwise throws StreamError with the
 * position, so short or damaged input stops the reader instead of reading past the end. Writes go
 * in at the position, overwriting and then extending the buffer.
 */
#include "base/CStream.h"

#include <bit>
#include <cstring>

#include "base/StreamError.h"
#include "base/Zlib.h"

namespace tessaly::base {

static_assert(std::endian::native == std::endian::little, "the stream encodings assume a little-endian host");

void CStream::need(std::size_t count) const {
  if (remaining() < count) throw StreamError("unexpected end of data", pos_);
}

Bytes CStream::ReadBytes(std::size_t count) {
  need(count);
  Bytes out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
            data_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
  pos_ += count;
  return out;
}

std::int32_t CStream::ReadInteger() {
  need(4);
  std::int32_t v;
  std::memcpy(&v, data_.data() + pos_, 4);
  pos_ += 4;
  return v;
}

double CStream::ReadReal() {
  need(8);
  double v;
  std::memcpy(&v, data_.data() + pos_, 8);
  pos_ += 8;
  return v;
}

bool CStream::ReadBoolean() { return ReadInteger() > 0; }

std::string CStream::ReadString() {
  const std::int32_t length = ReadInteger();
  // Zero and negative lengths both read as the empty string and consume only the 4-byte length.
  if (length <= 0) return {};
  need(static_cast<std::size_t>(length));
  std::string s(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<std::size_t>(length));
  pos_ += static_cast<std::size_t>(length);
  return s;
}

std::size_t CStream::takeLength() {
  const std::size_t at = pos_;
  const std::int32_t length = ReadInteger();
  // A negative length is reported at the position of the length field itself.
  if (length < 0) throw StreamError("negative block length", at);
  need(static_cast<std::size_t>(length));
  return static_cast<std::size_t>(length);
}

CStream CStream::ReadBlock() { return CStream(ReadBytes(takeLength())); }

CStream CStream::ReadCompressedBlock() {
  const std::size_t at = pos_;
  const std::size_t length = takeLength();
  // A zero-length block becomes an empty stream without running the inflater.
  if (length == 0) return {};
  try {
    // The position moves past the block only once it has inflated, and an inflation failure is
    // rethrown as a corrupt block at the length field.
    CStream block(inflateZlib(ByteView(data_).subspan(pos_, length)));
    pos_ += length;
    return block;
  } catch (const StreamError& e) {
    throw StreamError("corrupt compressed block", at);
  }
}

std::optional<Bytes> CStream::ReadBitmap() {
  if (!ReadBoolean()) return std::nullopt;
  return ReadCompressedBlock().takeBytes();
}

void CStream::WriteBytes(ByteView bytes) {
  // Writing past the end first pads the gap with zero bytes. Bytes that overlap existing data are
  // then overwritten and the rest appended: with 10 bytes, position 8 and 4 bytes written, 2 are
  // overwritten, 2 are appended, and the position becomes 12.
  if (pos_ > data_.size()) data_.resize(pos_);
  const std::size_t overlap = std::min(bytes.size(), data_.size() - pos_);
  if (overlap > 0) std::memcpy(data_.data() + pos_, bytes.data(), overlap);
  data_.insert(data_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(overlap), bytes.end());
  pos_ += bytes.size();
}

void CStream::WriteInteger(std::int32_t value) {
  std::uint8_t b[4];
  std::memcpy(b, &value, 4);
  WriteBytes(b);
}

void CStream::WriteReal(double value) {
  std::uint8_t b[8];
  std::memcpy(b, &value, 8);
  WriteBytes(b);
}

void CStream::WriteBoolean(bool value) { WriteInteger(value ? 1 : 0); }

void CStream::WriteString(std::string_view value) {
  WriteInteger(static_cast<std::int32_t>(value.size()));
  WriteBytes(ByteView(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

void CStream::WriteBlock(ByteView content) {
  WriteInteger(static_cast<std::int32_t>(content.size()));
  WriteBytes(content);
}

void CStream::WriteCompressedBlock(ByteView content) { WriteBlock(deflateZlib(content)); }

void CStream::WriteBitmap(const std::optional<Bytes>& fileBytes) {
  WriteBoolean(fileBytes.has_value());
  if (fileBytes) WriteCompressedBlock(*fileBytes);
}

// Covers the whole buffer, whatever the position, as two upper-case digits per byte.
std::string CStream::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data_.size() * 2);
  for (std::uint8_t b : data_) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool CStream::FromHex(std::string_view text) {
  Bytes out;
  out.reserve(text.size() / 2);
  // Takes the text in pairs, so a final odd character is ignored: "0aFF" gives 0A FF and "abc"
  // gives AB. A bad digit returns false and leaves the stream as it was.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  data_ = std::move(out);
  pos_ = 0;
  return true;
}

}  // namespace tessaly::base
