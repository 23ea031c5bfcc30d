#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/CStream.h"
#include "base/StreamError.h"
#include "format/FormatError.h"

namespace tessaly::format {

// A record is described once, as `template <class Io, class R> void transfer(Io& io, R& r)`, and
// that one field list is both its reader (Io = RecordReader) and its writer (Io = RecordWriter).
// `RecordReader::reading` lets a list branch where the two directions really differ.

class RecordReader {
 public:
  static constexpr bool reading = true;
  explicit RecordReader(base::CStream& s) : s(s) {}

  void integer(std::int32_t& v) { v = s.ReadInteger(); }
  void real(double& v) { v = s.ReadReal(); }
  void boolean(bool& v) { v = s.ReadBoolean(); }
  void string(std::string& v) { v = s.ReadString(); }
  void bitmap(std::optional<base::Bytes>& v) { v = s.ReadBitmap(); }
  void block(base::Bytes& v) { v = s.ReadBlock().takeBytes(); }
  void compressedBlock(base::Bytes& v) { v = s.ReadCompressedBlock().takeBytes(); }
  void version(std::int32_t expected, const char* record) { expectVersion(s, expected, record); }
  // A version whose mismatch leaves the record empty instead of failing: false means stop reading it.
  bool softVersion(std::int32_t expected) { return s.ReadInteger() == expected; }

  // An int32 count followed by that many elements. Elements are appended one by one, so a corrupt
  // count runs into the end of the data instead of reserving memory for it.
  template <class T, class Fn>
  void sequence(std::vector<T>& items, Fn&& element) {
    const std::int32_t count = s.ReadInteger();
    items.clear();
    for (std::int32_t i = 0; i < count; ++i) element(items.emplace_back());
  }

  // A sequence the runner keeps in a fixed array of `maxCount`: a larger count is bad resource
  // data rather than something to read past the array.
  template <class T, class Fn>
  void boundedSequence(std::vector<T>& items, std::int32_t maxCount, const char* what, Fn&& element) {
    const std::size_t at = s.position();
    const std::int32_t count = s.ReadInteger();
    checkCount(count, maxCount, what, at);
    items.clear();
    for (std::int32_t i = 0; i < count; ++i) element(items.emplace_back());
  }

  // A nested record through its own `read(CStream&, R&)`.
  template <class R>
  void record(R& r) { read(s, r); }

  // Elements whose number earlier fields decide (no count word of their own); none when count <= 0.
  template <class T, class Fn>
  void repeat(std::vector<T>& items, std::int64_t count, Fn&& element) {
    items.clear();
    for (std::int64_t i = 0; i < count; ++i) element(items.emplace_back());
  }
  void booleans(std::vector<bool>& v, std::int64_t count) {
    if (count > static_cast<std::int64_t>(s.remaining() / 4))
      throw base::StreamError("more booleans than data", s.position());
    v.clear();
    for (std::int64_t i = 0; i < count; ++i) v.push_back(s.ReadBoolean());
  }
  // A boolean "exists", then the value only when it does.
  template <class T, class Fn>
  void optional(std::optional<T>& v, Fn&& element) {
    v.reset();
    if (s.ReadBoolean()) element(v.emplace());
  }

  base::CStream& s;
};

class RecordWriter {
 public:
  static constexpr bool reading = false;
  explicit RecordWriter(base::CStream& s) : s(s) {}

  void integer(std::int32_t v) { s.WriteInteger(v); }
  void real(double v) { s.WriteReal(v); }
  void boolean(bool v) { s.WriteBoolean(v); }
  void string(const std::string& v) { s.WriteString(v); }
  void bitmap(const std::optional<base::Bytes>& v) { s.WriteBitmap(v); }
  void block(const base::Bytes& v) { s.WriteBlock(v); }
  void compressedBlock(const base::Bytes& v) { s.WriteCompressedBlock(v); }
  void version(std::int32_t expected, const char*) { s.WriteInteger(expected); }
  bool softVersion(std::int32_t expected) { s.WriteInteger(expected); return true; }

  template <class T, class Fn>
  void sequence(const std::vector<T>& items, Fn&& element) {
    s.WriteInteger(static_cast<std::int32_t>(items.size()));
    for (const T& item : items) element(item);
  }

  // The writer refuses what the reader would refuse, so every written record reads back.
  template <class T, class Fn>
  void boundedSequence(const std::vector<T>& items, std::int32_t maxCount, const char* what, Fn&& element) {
    checkCount(static_cast<std::int64_t>(items.size()), maxCount, what, s.position());
    sequence(items, element);
  }

  template <class R>
  void record(const R& r) { write(s, r); }

  // A list that disagrees with the fields deciding its length would make a record no reader reads.
  template <class T, class Fn>
  void repeat(const std::vector<T>& items, std::int64_t count, Fn&& element) {
    requireCount(items.size(), count);
    for (const T& item : items) element(item);
  }
  void booleans(const std::vector<bool>& v, std::int64_t count) {
    requireCount(v.size(), count);
    for (bool b : v) s.WriteBoolean(b);
  }
  template <class T, class Fn>
  void optional(const std::optional<T>& v, Fn&& element) {
    s.WriteBoolean(v.has_value());
    if (v) element(*v);
  }
  static void requireCount(std::size_t size, std::int64_t count) {
    if (count < 0) count = 0;
    if (static_cast<std::int64_t>(size) != count)
      throw FormatError("list of " + std::to_string(size) + " elements where the record implies " +
                        std::to_string(count));
  }

  base::CStream& s;
};

// The public read and write of a record described by a `transfer` field list. Reading starts from
// the cleared record, so whatever a soft version or a failure leaves unread keeps its default.
template <class R>
void readRecord(base::CStream& s, R& r) {
  r = R{};
  RecordReader io(s);
  transfer(io, r);
}

template <class R>
void writeRecord(base::CStream& s, const R& r) {
  RecordWriter io(s);
  transfer(io, r);
}

}  // namespace tessaly::format
