/*
 * Prepares the runtime for a loaded game. loadGameCode copies the settings, resource names and
 * script sources. DefineGameConstants compiles and evaluates each constant's value text, and
 * CompileScripts compiles the scripts that loadGameCode added. Constants are evaluated once, when
 * they are defined.
 */
#include "script/Preparation.h"

#include "script/Interpreter.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

template <class T>
void namesOf(const format::ResourceList<T>& list, std::vector<std::string>& names) {
  names.clear();
  // Empty slots keep an empty name, so a resource's index in the name list matches its slot index.
  for (const auto& slot : list.slots) names.push_back(slot.record ? slot.name : std::string());
}

bool isIdentifier(std::string_view name) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  // An identifier is an ASCII letter or underscore followed by letters, digits or underscores: _a1
  // passes, 1a does not.
  if (name.empty() || !letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// Drops spaces and control bytes, values up to 32, from both ends.
std::string_view trimControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

}  // namespace

void loadGameCode(Runtime& rt, const format::GameFile& game) {
  rt.settings = game.settings;
  rt.lastInstanceId = game.lastInstanceId;
  ResourceNames& r = rt.resourceNames;
  namesOf(game.objects, r.names(ResourceNames::Objects));
  namesOf(game.sprites, r.names(ResourceNames::Sprites));
  namesOf(game.sounds, r.names(ResourceNames::Sounds));
  namesOf(game.backgrounds, r.names(ResourceNames::Backgrounds));
  namesOf(game.paths, r.names(ResourceNames::Paths));
  namesOf(game.fonts, r.names(ResourceNames::Fonts));
  namesOf(game.timeLines, r.names(ResourceNames::TimeLines));
  namesOf(game.scripts, r.names(ResourceNames::Scripts));
  namesOf(game.rooms, r.names(ResourceNames::Rooms));
  auto& triggers = r.names(ResourceNames::Triggers);
  triggers.clear();
  for (const auto& t : game.triggers) triggers.push_back(t ? t->constantName : std::string());
  rt.scripts.clear();
  // Empty script slots are added without source, so script indexes stay aligned with slot indexes.
  for (const auto& slot : game.scripts.slots)
    rt.scripts.add(slot.name, slot.record ? std::optional<std::string>(slot.record->source) : std::nullopt);
}

bool DefineConstant(Runtime& rt, std::string_view rawName, std::string_view valueText, const ShowMessage& show) {
  const std::string name(trimControls(rawName));
  if (!isIdentifier(name)) {
    show("Constant name " + name + "  is not valid.");
    return false;
  }
  CCode code(valueText, true);
  // The value is evaluated here, once, with one temporary instance passed in both instance
  // arguments.
  world::CInstance temporary(0, 0, 0, 0);
  RValue value;
  if (!code.Compile(rt) || !EvaluateCode(rt, &temporary, &temporary, code, value)) {
    show("Value for constant " + name + "  is not valid.");
    return false;
  }
  rt.constants.AddConstant(name, std::move(value));
  return true;
}

bool DefineGameConstants(Runtime& rt, const format::GameFile& game, const ShowMessage& show) {
  for (const format::ConstantRecord& c : game.constants)
    if (!DefineConstant(rt, c.name, c.value, show)) return false;
  return true;
}

bool CompileScripts(Runtime& rt) {
  for (std::int32_t i = 0; i < rt.scripts.count(); ++i) {
    CScript* script = rt.scripts.ScriptAt(i);
    if (!script) continue;
    auto code = std::make_unique<CCode>(script->source, false);
    if (!code->Compile(rt)) {
      // On failure, scripts compiled before this one keep their code, while this one's code is
      // dropped.
      ShowError(rt, "COMPILATION ERROR in Script: " + rt.scripts.ScriptName(i) + "\r" + rt.errors.lastError, true);
      return false;
    }
    script->code = std::move(code);
  }
  return true;
}

}  // namespace tessaly::script
