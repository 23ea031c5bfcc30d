#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace tessaly::base {

// In-memory byte stream with the encodings shared by the game file, saved games and the run-time
// resource files. Every read advances the position and throws StreamError when the data ends early.
class CStream {
 public:
  CStream() = default;
  explicit CStream(Bytes bytes) : data_(std::move(bytes)) {}

  const Bytes& bytes() const { return data_; }
  Bytes takeBytes() { pos_ = 0; return std::move(data_); }
  std::size_t size() const { return data_.size(); }
  std::size_t position() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  std::size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  bool atEnd() const { return pos_ >= data_.size(); }

  std::int32_t ReadInteger();
  double ReadReal();
  bool ReadBoolean();  // true only when the stored value is greater than 0
  std::string ReadString();
  CStream ReadBlock();
  CStream ReadCompressedBlock();
  // The bitmap's file bytes, or nothing when it is absent; whether they form a picture is the
  // user's question (an invalid picture reads as no picture there).
  std::optional<Bytes> ReadBitmap();
  Bytes ReadBytes(std::size_t count);

  void WriteInteger(std::int32_t value);
  void WriteReal(double value);
  void WriteBoolean(bool value);
  void WriteString(std::string_view value);
  void WriteBlock(ByteView content);
  void WriteCompressedBlock(ByteView content);
  void WriteBitmap(const std::optional<Bytes>& fileBytes);
  void WriteBytes(ByteView bytes);

  // Two upper-case hexadecimal digits per byte of the whole stream, from its start.
  std::string ToHex() const;
  // Replaces the content with the bytes the digit pairs spell (an odd last digit is ignored) and
  // rewinds. Returns false, leaving the stream unchanged, when a pair is not hexadecimal.
  bool FromHex(std::string_view text);

 private:
  std::size_t takeLength();  // a block length: negative or past the end is an error
  void need(std::size_t count) const;

  Bytes data_;
  std::size_t pos_ = 0;
};

}  // namespace tessaly::base
