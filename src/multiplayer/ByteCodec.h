#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace tessaly::multiplayer {

// Little-endian writing into a growing block.
class ByteWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v) { raw(&v, 2); }
  void u32(std::uint32_t v) { raw(&v, 4); }
  void i32(std::int32_t v) { raw(&v, 4); }
  void f64(double v) { raw(&v, 8); }
  void bytes(base::ByteView b) { out_.insert(out_.end(), b.begin(), b.end()); }
  // A length-prefixed text; the caller has already cut it to the limit the reader accepts.
  void text(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    raw(s.data(), s.size());
  }
  base::Bytes take() { return std::move(out_); }

 private:
  // The host is little-endian, as the block format is.
  void raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  base::Bytes out_;
};

// Reading from a block that came from the network: every read checks what is left, and once a
// read fails every later one fails too, so a decoder checks `ok()` once at the end.
class ByteReader {
 public:
  explicit ByteReader(base::ByteView in) : in_(in) {}
  std::uint8_t u8() { return value<std::uint8_t>(); }
  std::uint16_t u16() { return value<std::uint16_t>(); }
  std::uint32_t u32() { return value<std::uint32_t>(); }
  std::int32_t i32() { return value<std::int32_t>(); }
  double f64() { return value<double>(); }
  // A length-prefixed text of at most `limit` bytes; a longer length fails the read.
  std::string text(std::uint32_t limit) {
    const std::uint32_t n = u32();
    if (!ok_ || n > limit || n > left()) return fail(), std::string();
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  void into(std::uint8_t* dst, std::size_t n) { raw(dst, n); }
  base::ByteView rest() {
    base::ByteView r = ok_ ? in_.subspan(pos_) : base::ByteView{};
    pos_ = in_.size();
    return r;
  }
  std::size_t left() const { return in_.size() - pos_; }
  bool ok() const { return ok_; }
  // True when everything was read and nothing is left over.
  bool done() const { return ok_ && pos_ == in_.size(); }
  void fail() { ok_ = false; }

 private:
  // A failed read gives 0.
  template <class T>
  T value() {
    T v{};
    raw(&v, sizeof v);
    return v;
  }
  void raw(void* dst, std::size_t n) {
    if (!ok_ || n > left()) return fail();
    std::memcpy(dst, in_.data() + pos_, n);
    pos_ += n;
  }
  base::ByteView in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace tessaly::multiplayer
