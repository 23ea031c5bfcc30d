#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/CStream.h"
#include "format/FormatError.h"

namespace tessaly::format {

// A resource chunk as stored: one slot per index, each either empty or a named record. Records
// provide `read(CStream&, T&)` (from the version word on) and `write(CStream&, const T&)`.
template <class T>
struct ResourceList {
  struct Slot {
    std::string name;
    std::optional<T> record;
    bool operator==(const Slot&) const = default;
  };
  std::vector<Slot> slots;

  bool operator==(const ResourceList&) const = default;
};

inline constexpr std::int32_t kResourceListVersion = 800;

template <class T>
void read(base::CStream& s, ResourceList<T>& list, const char* chunk) {
  expectVersion(s, kResourceListVersion, chunk);
  const std::int32_t count = s.ReadInteger();
  list.slots.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    base::CStream block = s.ReadCompressedBlock();
    auto& slot = list.slots.emplace_back();
    if (!block.ReadBoolean()) continue;
    slot.name = block.ReadString();
    read(block, slot.record.emplace());
  }
}

template <class T>
void write(base::CStream& s, const ResourceList<T>& list) {
  s.WriteInteger(kResourceListVersion);
  s.WriteInteger(static_cast<std::int32_t>(list.slots.size()));
  for (const auto& slot : list.slots) {
    base::CStream block;
    block.WriteBoolean(slot.record.has_value());
    if (slot.record) {
      block.WriteString(slot.name);
      write(block, *slot.record);
    }
    s.WriteCompressedBlock(block.bytes());
  }
}

}  // namespace tessaly::format
