/*
 * Defines the table of built-in global variables, each a name with a getter and an optional
 * setter, where a null setter makes the variable read-only. Most entries bind directly to a World
 * or InputState field through the getField/setField templates. The rest compute their value when
 * read (clock, local time, directories, instance list, current event) or act when written (lives
 * and health fire events, input codes are range-checked). gameVariables exposes the table as a
 * span.
 */
#include <ctime>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/ExecutablePath.h"
#include "world/EventDispatch.h"
#include "world/VariableTables.h"

namespace tessaly::world {

namespace {

using script::RValue;

// The instance argument is ignored because input state belongs to the world, not to an instance.
InputState& inputOf(Runtime& rt, CInstance*) { return world(rt).input; }

// plain, readOnly and input each build a spec from a member pointer; readOnly leaves the setter
// null.
template <auto Field>
constexpr VariableSpec plain(const char* name) {
  return {name, getField<World, worldOf, Field>, setField<World, worldOf, Field>};
}
template <auto Field>
constexpr VariableSpec readOnly(const char* name) {
  return {name, getField<World, worldOf, Field>, nullptr};
}
template <auto Field>
constexpr VariableSpec input(const char* name) {
  return {name, getField<InputState, inputOf, Field>, setField<InputState, inputOf, Field>};
}

// A part of today's local date and time.
template <int std::tm::*Part, int Offset>
bool now(Runtime&, CInstance*, std::int32_t, RValue& out) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, which is why the table pairs those fields with
  // offsets.
  return give(out, local.*Part + Offset);
}

template <std::int32_t script::ErrorContext::*Field>
bool eventField(Runtime& rt, CInstance*, std::int32_t, RValue& out) {
  // These read the runtime's error context, which describes the event and action now running.
  return give(out, rt.errorContext.*Field);
}

// Only codes in `Low`..`High` are stored; other values are ignored.
template <std::int32_t InputState::*Field, int Low, int High>
bool setCode(Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
  // For example, with Low 0 and High 3, writing 5 to mouse_button keeps the old value, yet the
  // write still reports success.
  const std::int32_t code = intOf(v);
  if (code >= Low && code <= High) world(rt).input.*Field = code;
  return true;
}

constexpr VariableSpec kGameVariables[] = {
    {"score", getField<World, worldOf, &World::score>, setField<World, worldOf, &World::score>},
    {"lives", getField<World, worldOf, &World::lives>,
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       World& w = world(rt);
       // The event fires only when lives cross from positive to zero or below, for example from 1
       // to 0. Writing 0 when lives are already 0 fires nothing.
       const std::int32_t old = w.lives;
       w.lives = intOf(v);
       if (old > 0 && w.lives <= 0) PerformEventAll(rt, ev_other, ev_no_more_lives);
       return true;
     }},
    {"health", getField<World, worldOf, &World::health>,
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       World& w = world(rt);
       // Uses the same crossing rule as lives but on a real value, so going from 0.5 to 0 fires No
       // More Health.
       const double old = w.health;
       w.health = realOf(v);
       if (old > 0 && w.health <= 0) PerformEventAll(rt, ev_other, ev_no_more_health);
       return true;
     }},
    readOnly<&World::gameId>("game_id"),
    {"working_directory",
     [](Runtime&, CInstance*, std::int32_t, RValue& out) {
       // The error_code overload does not throw; on failure current_path yields an empty path, so
       // the variable reads as an empty string.
       std::error_code error;
       return give(out, std::filesystem::current_path(error).string());
     },
     nullptr},
    readOnly<&World::tempDirectory>("temp_directory"),
    {"program_directory",
     [](Runtime& rt, CInstance*, std::int32_t, RValue& out) {
       const std::string& folder = world(rt).programDirectory;
       // An empty configured folder falls back to the folder that holds the running executable.
       return give(out, folder.empty() ? platform::executablePath().parent_path().string() : folder);
     },
     nullptr},
    {"instance_count",
     [](Runtime& rt, CInstance*, std::int32_t, RValue& out) { return give(out, double(rt.instances.count())); },
     nullptr},
    {"instance_id",
     [](Runtime& rt, CInstance*, std::int32_t index, RValue& out) {
       const bool inside = index >= 0 && static_cast<std::size_t>(index) < rt.instances.count();
       // instance_id[i] reads the id at position i of the instance list. An index outside the list
       // gives -4.
       return give(out, inside ? rt.instances.at(static_cast<std::size_t>(index)).id : -4);
     },
     nullptr},
    {"mouse_x", getField<InputState, inputOf, &InputState::mouseX>, nullptr},
    {"mouse_y", getField<InputState, inputOf, &InputState::mouseY>, nullptr},
    {"mouse_button", getField<InputState, inputOf, &InputState::mouseButton>,
     setCode<&InputState::mouseButton, 0, 3>},
    {"mouse_lastbutton", getField<InputState, inputOf, &InputState::mouseLastButton>,
     setCode<&InputState::mouseLastButton, 0, 3>},
    {"keyboard_key", getField<InputState, inputOf, &InputState::keyboardKey>,
     setCode<&InputState::keyboardKey, 0, 255>},
    {"keyboard_lastkey", getField<InputState, inputOf, &InputState::keyboardLastKey>,
     setCode<&InputState::keyboardLastKey, 0, 255>},
    {"keyboard_lastchar", getField<InputState, inputOf, &InputState::keyboardLastChar>,
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       const std::string text(textOf(v));
       // Only the first byte of a written string is kept, and writing an empty string keeps the
       // old value.
       if (!text.empty()) world(rt).input.keyboardLastChar = text.substr(0, 1);
       return true;
     }},
    input<&InputState::keyboardString>("keyboard_string"),
    plain<&World::cursorSprite>("cursor_sprite"),
    {"show_score", getField<World, worldOf, &World::showScore>,
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       World& w = world(rt);
       w.showScore = boolOf(v);
       // Any write, even one that repeats the current value, marks the score display as chosen.
       w.scoreDisplayChosen = true;
       return true;
     }},
    plain<&World::showLives>("show_lives"),
    plain<&World::showHealth>("show_health"),
    plain<&World::captionScore>("caption_score"),
    plain<&World::captionLives>("caption_lives"),
    plain<&World::captionHealth>("caption_health"),
    readOnly<&World::fps>("fps"),
    {"current_time",
     [](Runtime&, CInstance*, std::int32_t, RValue& out) {
       // Milliseconds from the platform clock, truncated by integer division before the conversion
       // to double; for example, 1234567 microseconds gives 1234.
       return give(out, double(platform::nowMicroseconds() / 1000));
     },
     nullptr},
    {"current_year", now<&std::tm::tm_year, 1900>, nullptr},
    {"current_month", now<&std::tm::tm_mon, 1>, nullptr},
    {"current_day", now<&std::tm::tm_mday, 0>, nullptr},
    {"current_weekday", now<&std::tm::tm_wday, 1>, nullptr},
    {"current_hour", now<&std::tm::tm_hour, 0>, nullptr},
    {"current_minute", now<&std::tm::tm_min, 0>, nullptr},
    {"current_second", now<&std::tm::tm_sec, 0>, nullptr},
    {"event_type", eventField<&script::ErrorContext::eventType>, nullptr},
    {"event_number", eventField<&script::ErrorContext::eventNumber>, nullptr},
    {"event_object", eventField<&script::ErrorContext::objectIndex>, nullptr},
    {"event_action", eventField<&script::ErrorContext::actionIndex>, nullptr},
    readOnly<&World::secureMode>("secure_mode"),
    readOnly<&World::debugMode>("debug_mode"),
    {"error_occurred",
     [](Runtime& rt, CInstance*, std::int32_t, RValue& out) { return give(out, rt.errors.errorOccurred ? 1 : 0); },
     // The one boolean that is true from 0.5 on.
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       rt.errors.errorOccurred = script::isTrue(realOf(v));
       return true;
     }},
    {"error_last", [](Runtime& rt, CInstance*, std::int32_t, RValue& out) { return give(out, rt.errors.errorLast); },
     [](Runtime& rt, CInstance*, std::int32_t, const RValue& v) {
       // Stores whatever text is written and leaves error_occurred unchanged.
       rt.errors.errorLast = textOf(v);
       return true;
     }},
    {"tessaly_version", [](Runtime&, CInstance*, std::int32_t, RValue& out) { return give(out, 800); }, nullptr},
};

}  // namespace

std::span<const VariableSpec> gameVariables() { return kGameVariables; }

}  // namespace tessaly::world
