/*
 * Turns resource indexes and enumeration values into what project files show, and back. A
 * NameTable keeps one optional name per slot; refer writes a name only when looking it up leads
 * back to the same slot, and resolveRef reverses this. resolveChoice and referChoice do the same
 * for enumerations.
 */
#include "builder/Names.h"

namespace tessaly::builder {

const char* kindNoun(Kind kind) {
  // Indexed by Kind, so this order must follow the enum: ten nouns, one for each kind before
  // Count.
  static constexpr const char* kNouns[] = {"sound", "sprite", "background", "path", "script",
                                           "font",  "time line", "object",  "room", "trigger"};
  return kNouns[static_cast<std::size_t>(kind)];
}

std::int32_t NameTable::find(std::string_view name) const {
  // The first match wins, so when two slots share a name, the name always means the earlier slot.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] && *names_[i] == name) return static_cast<std::int32_t>(i);
  return -1;
}

Json NameTable::refer(std::int32_t index) const {
  if (index == -1) return nullptr;
  // If slots 0 and 2 are both named "wall", refer(0) gives "wall" but refer(2) gives 2, because
  // "wall" would resolve to slot 0.
  if (index >= 0 && static_cast<std::size_t>(index) < names_.size() && names_[index] &&
      find(*names_[index]) == index)
    return fromText(*names_[index]);
  return index;
}

std::int32_t resolveRef(const Names& names, Kind kind, const Json& value, const Where& where) {
  if (value.is_null()) return -1;
  // A number is not checked against the table's size.
  if (value.is_number_integer()) return toInt(value, where);
  if (!value.is_string()) where.fail(std::string("expected a ") + kindNoun(kind) + " name, a number or null");
  const std::string name = toText(value, where);
  const std::int32_t index = names[kind].find(name);
  if (index < 0) where.fail(std::string("unknown ") + kindNoun(kind) + " \"" + value.get<std::string>() + "\"");
  return index;
}

std::int32_t resolveChoice(std::span<const Choice> choices, const Json& value, const Where& where) {
  if (value.is_number_integer()) return toInt(value, where);
  if (value.is_string()) {
    // Names are compared with the raw JSON string, without decodeText.
    for (const Choice& c : choices)
      if (value.get_ref<const std::string&>() == c.name) return c.value;
  }
  std::string known;
  for (const Choice& c : choices) known += (known.empty() ? "" : ", ") + std::string("\"") + c.name + "\"";
  where.fail("expected one of " + known + " or a number");
}

Json referChoice(std::span<const Choice> choices, std::int32_t value) {
  for (const Choice& c : choices)
    if (c.value == value) return c.name;
  return value;
}

}  // namespace tessaly::builder
