/*
 * Registers the world's built-in variables with the runtime's name table in a fixed order, because
 * the order of registration decides each variable's id. The instance table goes in first, as it is
 * laid out. The language's own built-ins come next. Last come the global variables from the room
 * and game tables, in the order kGlobalOrder gives rather than the tables' own order. globalSpec
 * finds each listed name in those two tables and throws a logic_error for a name neither holds, so
 * a misspelt entry stops registration instead of silently shifting later ids.
 */
#include "world/WorldVariables.h"

#include <stdexcept>
#include <string_view>

#include "script/BuiltinVariables.h"
#include "world/VariableTables.h"

namespace tessaly::world {

namespace {

// The global built-ins after the language's argument variables, in the order that fixes their
// ids. Keep every name of the room and game tables here exactly once.
constexpr std::string_view kGlobalOrder[] = {
    "room", "room_first", "room_last", "transition_kind", "transition_steps", "score", "lives", "health",
    "game_id", "working_directory", "temp_directory", "program_directory", "instance_count", "instance_id",
    "room_width", "room_height", "room_caption", "room_speed", "room_persistent", "background_color",
    "background_showcolor", "background_visible", "background_foreground", "background_index", "background_x",
    "background_y", "background_width", "background_height", "background_htiled", "background_vtiled",
    "background_xscale", "background_yscale", "background_hspeed", "background_vspeed", "background_blend",
    "background_alpha", "view_enabled", "view_current", "view_visible", "view_xview", "view_yview", "view_wview",
    "view_hview", "view_xport", "view_yport", "view_wport", "view_hport", "view_angle", "view_hborder",
    "view_vborder", "view_hspeed", "view_vspeed", "view_object", "mouse_x", "mouse_y", "mouse_button",
    "mouse_lastbutton", "keyboard_key", "keyboard_lastkey", "keyboard_lastchar", "keyboard_string",
    "cursor_sprite", "show_score", "show_lives", "show_health", "caption_score", "caption_lives",
    "caption_health", "fps", "current_time", "current_year", "current_month", "current_day", "current_weekday",
    "current_hour", "current_minute", "current_second", "event_type", "event_number", "event_object",
    "event_action", "secure_mode", "debug_mode", "error_occurred", "error_last", "tessaly_version",
};

// A linear scan per name, run once at registration. The room table is searched before the game
// table, so if both held a name the room entry would be returned.
const VariableSpec& globalSpec(std::string_view name) {
  for (auto table : {roomVariables(), gameVariables()})
    for (const VariableSpec& spec : table)
      if (name == spec.name) return spec;
  throw std::logic_error("no built-in variable " + std::string(name));
}

}  // namespace

void registerWorldVariables(Runtime& rt) {
  // The instance table is written in registration order.
  for (const VariableSpec& spec : instanceVariables()) rt.names.RegisterBuiltinVariable(spec.name, spec.get, spec.set);
  // This call must stay between the two loops: moving it would change the id of every global
  // variable registered after it.
  script::registerBuiltinVariables(rt);
  for (std::string_view name : kGlobalOrder) {
    // A name listed here but missing from both tables throws. A table entry left out of
    // kGlobalOrder is simply never registered by this loop.
    const VariableSpec& spec = globalSpec(name);
    rt.names.RegisterBuiltinVariable(spec.name, spec.get, spec.set);
  }
}

}  // namespace tessaly::world
