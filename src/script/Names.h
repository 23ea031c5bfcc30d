#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/CCode.h"
#include "script/RValue.h"

namespace tessaly::script {

// Resource names as code sees them: each name is a constant holding its index.
class ResourceNames {
 public:
  // In the order names are looked up.
  enum Kind { Objects, Sprites, Sounds, Backgrounds, Paths, Fonts, TimeLines, Scripts, Rooms, Triggers, KindCount };
  std::vector<std::string>& names(Kind kind) { return names_[kind]; }
  // The index of the first resource with exactly this name, in lookup order of the kinds.
  std::optional<std::int32_t> lookup(std::string_view name) const;

 private:
  std::array<std::vector<std::string>, KindCount> names_;
};

// Built-in constants first, then extension-package and game constants; a later one hides an
// earlier one of the same name.
class Constants {
 public:
  void AddConstant(std::string_view name, RValue value);
  bool LookupConstant(std::string_view name, RValue& out) const;
  std::span<const std::string> names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<RValue> values_;
};

struct CScript {
  std::string source;
  std::unique_ptr<CCode> code;  // none until compiled
};

// The game's scripts by index; an index may be unused.
class Scripts {
 public:
  void clear() { scripts_.clear(); names_.clear(); }
  void add(std::string name, std::optional<std::string> source);
  bool ScriptExists(std::int32_t index) const {
    return index >= 0 && index < count() && scripts_[static_cast<std::size_t>(index)].has_value();
  }
  std::string ScriptName(std::int32_t index) const;  // "<undefined>" when not a script
  std::int32_t ScriptIndexOf(std::string_view name) const;
  CScript* ScriptAt(std::int32_t index) {
    return ScriptExists(index) ? &*scripts_[static_cast<std::size_t>(index)] : nullptr;
  }
  std::int32_t count() const { return static_cast<std::int32_t>(scripts_.size()); }

 private:
  std::vector<std::optional<CScript>> scripts_;
  std::vector<std::string> names_;
};

}  // namespace tessaly::script
