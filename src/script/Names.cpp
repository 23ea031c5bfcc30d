/*
 * Lookups over name tables: resource names searched kind by kind, constants searched from the
 * newest, and scripts kept by index with an optional source. An index added without a source is
 * kept as a slot but fails ScriptExists, so name lookup skips it and its name reads as
 * "<undefined>".
 */
#include "script/Names.h"


namespace tessaly::script {

// Empty entries are skipped; the first kind holding the name wins, and the index is the one within
// that kind.
std::optional<std::int32_t> ResourceNames::lookup(std::string_view name) const {
  for (const auto& kind : names_)
    for (std::size_t i = 0; i < kind.size(); ++i)
      if (!kind[i].empty() && kind[i] == name) return static_cast<std::int32_t>(i);
  return std::nullopt;
}

void Constants::AddConstant(std::string_view name, RValue value) {
  names_.emplace_back(name);
  values_.push_back(std::move(value));
}

bool Constants::LookupConstant(std::string_view name, RValue& out) const {
  // `i-- > 0` counts down from the last entry to index 0 without the unsigned index wrapping.
  for (std::size_t i = names_.size(); i-- > 0;)
    if (names_[i] == name) {
      out = values_[i];
      return true;
    }
  return false;
}

// Every add pushes one name and one script slot, so the two vectors stay parallel and share their
// index.
void Scripts::add(std::string name, std::optional<std::string> source) {
  names_.push_back(std::move(name));
  if (source) {
    scripts_.emplace_back(CScript{std::move(*source), nullptr});
  } else {
    scripts_.emplace_back(std::nullopt);
  }
}

std::string Scripts::ScriptName(std::int32_t index) const {
  return ScriptExists(index) ? names_[static_cast<std::size_t>(index)] : "<undefined>";
}

std::int32_t Scripts::ScriptIndexOf(std::string_view name) const {
  for (std::int32_t i = 0; i < count(); ++i)
    if (ScriptExists(i) && names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

}  // namespace tessaly::script
