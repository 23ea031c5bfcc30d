/*
 * Writes and reads runs of script values in a stream, checking a read's count against the bytes
 * still left before reserving any room.
 */
#include "datastructures/TextForm.h"

#include "script/CVariableList.h"

namespace tessaly::datastructures {

namespace {
// The smallest stream form of a value: kind, real and an empty string's length.
constexpr std::int64_t kMinValueBytes = 4 + 8 + 4;
}  // namespace

void writeValues(base::CStream& s, std::span<const script::RValue> values) {
  for (const script::RValue& v : values) script::WriteValue(s, v);
}

bool valuesFit(const base::CStream& s, std::int64_t count) {
  // Dividing instead of multiplying keeps a huge count from overflowing: with 40 bytes left, 40 /
  // 16 = 2, so at most 2 values are accepted.
  return count >= 0 && count <= static_cast<std::int64_t>(s.remaining()) / kMinValueBytes;
}

template <class Values>
static bool readInto(base::CStream& s, std::int64_t count, Values& out) {
  if (!valuesFit(s, count)) return false;
  out.reserve(out.size() + static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) out.push_back(script::ReadValue(s));
  return true;
}

bool readValues(base::CStream& s, std::int64_t count, std::vector<script::RValue>& out) {
  return readInto(s, count, out);
}
bool readValues(base::CStream& s, std::int64_t count, ValueArray& out) {
  return readInto(s, count, out);
}

}  // namespace tessaly::datastructures
