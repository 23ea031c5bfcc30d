#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/CStream.h"
#include "base/StreamError.h"
#include "datastructures/ValueArray.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

// The text form of a structure: its stream form (which starts with the kind's number), two
// upper-case hexadecimal digits per byte.
template <class T>
std::string writeText(const T& structure) {
  base::CStream s;
  structure.write(s);
  return s.ToHex();
}

// Replaces `structure` with the text's content. Text that is not hexadecimal, names another kind,
// ends early or holds impossible sizes leaves the structure as it was and gives false.
template <class T>
bool readText(T& structure, std::string_view text) {
  base::CStream s;
  if (!s.FromHex(text)) return false;
  try {
    T fresh;
    if (!fresh.read(s)) return false;
    structure = std::move(fresh);
    return true;
  } catch (const base::StreamError&) {
    return false;
  }
}

void writeValues(base::CStream& s, std::span<const script::RValue> values);
// Appends `count` values; false when the count is negative or more than the rest could hold,
// so a forged count never makes us allocate for values that are not there.
bool readValues(base::CStream& s, std::int64_t count, std::vector<script::RValue>& out);
bool readValues(base::CStream& s, std::int64_t count, ValueArray& out);
// Whether `count` values fit in what is left of the stream.
bool valuesFit(const base::CStream& s, std::int64_t count);

}  // namespace tessaly::datastructures
