#pragma once
// Builder-internal.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/Json.h"

namespace tessaly::builder {

// The kinds of resource that project files refer to by name.
enum class Kind { Sound, Sprite, Background, Path, Script, Font, TimeLine, Object, Room, Trigger, Count };

const char* kindNoun(Kind kind);  // "sprite", for messages

// The names of one kind's slots, by index; an empty slot has none.
class NameTable {
 public:
  void add(std::optional<std::string> name) { names_.push_back(std::move(name)); }
  std::int32_t find(std::string_view name) const;  // the first slot holding the name, else -1
  // How project files refer to `index`: its name when that leads back to it, else the number.
  Json refer(std::int32_t index) const;

 private:
  std::vector<std::optional<std::string>> names_;
};

struct Names {
  std::array<NameTable, static_cast<std::size_t>(Kind::Count)> tables;
  NameTable& operator[](Kind kind) { return tables[static_cast<std::size_t>(kind)]; }
  const NameTable& operator[](Kind kind) const { return tables[static_cast<std::size_t>(kind)]; }
};

// A reference in a project file: null for none (-1), a name, or an index as a number (which is
// taken as it is, so a game that refers to a missing slot unpacks and builds back unchanged).
std::int32_t resolveRef(const Names& names, Kind kind, const Json& value, const Where& where);

// Enumerations written by name; a number is accepted for any value.
struct Choice {
  const char* name;
  std::int32_t value;
};
std::int32_t resolveChoice(std::span<const Choice> choices, const Json& value, const Where& where);
Json referChoice(std::span<const Choice> choices, std::int32_t value);

}  // namespace tessaly::builder
