#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/CCode.h"
#include "script/InstanceContext.h"
#include "script/RValue.h"

namespace tessaly::world {

// Event types; the ev_ constants of the language carry the same values.
inline constexpr std::int32_t ev_create = 0;
inline constexpr std::int32_t ev_destroy = 1;
inline constexpr std::int32_t ev_alarm = 2;
inline constexpr std::int32_t ev_step = 3;
inline constexpr std::int32_t ev_collision = 4;
inline constexpr std::int32_t ev_keyboard = 5;
inline constexpr std::int32_t ev_mouse = 6;
inline constexpr std::int32_t ev_other = 7;
inline constexpr std::int32_t ev_draw = 8;
inline constexpr std::int32_t ev_keypress = 9;
inline constexpr std::int32_t ev_keyrelease = 10;
inline constexpr std::int32_t ev_trigger = 11;
inline constexpr std::int32_t kEventTypeCount = 12;

inline constexpr std::int32_t ev_step_normal = 0;
inline constexpr std::int32_t ev_step_begin = 1;
inline constexpr std::int32_t ev_step_end = 2;

// Numbers of the other events the world runs itself.
inline constexpr std::int32_t ev_outside = 0;
inline constexpr std::int32_t ev_boundary = 1;
inline constexpr std::int32_t ev_game_start = 2;
inline constexpr std::int32_t ev_game_end = 3;
inline constexpr std::int32_t ev_room_start = 4;
inline constexpr std::int32_t ev_room_end = 5;
inline constexpr std::int32_t ev_no_more_lives = 6;
inline constexpr std::int32_t ev_animation_end = 7;
inline constexpr std::int32_t ev_end_of_path = 8;
inline constexpr std::int32_t ev_no_more_health = 9;
inline constexpr std::int32_t ev_user0 = 10;
inline constexpr std::int32_t ev_close_button = 30;
inline constexpr std::int32_t ev_outside_view0 = 40;
inline constexpr std::int32_t ev_boundary_view0 = 50;

// Action kinds.
inline constexpr std::int32_t act_normal = 0;
inline constexpr std::int32_t act_begin = 1;
inline constexpr std::int32_t act_end = 2;
inline constexpr std::int32_t act_else = 3;
inline constexpr std::int32_t act_exit = 4;
inline constexpr std::int32_t act_repeat = 5;
inline constexpr std::int32_t act_variable = 6;
inline constexpr std::int32_t act_code = 7;

// Execution types.
inline constexpr std::int32_t exe_none = 0;
inline constexpr std::int32_t exe_function = 1;
inline constexpr std::int32_t exe_code = 2;

inline constexpr int kActionArguments = 8;
// Argument kinds after preparation.
inline constexpr std::int32_t kArgumentReady = -1;
inline constexpr std::int32_t kArgumentExpression = 0;

// One drag-and-drop action. Before preparation it holds the editor's texts; afterwards every
// argument is a ready value or a compiled expression and the texts are gone. Compiled code is
// shared so that an event being changed while it runs keeps its old actions alive.
struct CAction {
  std::int32_t libraryId = 0;
  std::int32_t actionId = 0;
  std::int32_t kind = act_normal;
  bool mayBeRelative = false;
  bool isQuestion = false;
  bool hasAppliesTo = false;
  std::int32_t executionType = exe_none;
  std::int32_t functionReference = -1;
  std::string code;
  std::shared_ptr<const script::CCode> compiled;
  std::int32_t argumentCount = 0;
  std::array<std::int32_t, kActionArguments> argumentKinds{};
  std::int32_t appliesTo = -1;
  bool relative = false;
  std::array<std::string, kActionArguments> argumentTexts;
  std::array<script::RValue, kActionArguments> argumentValues;
  std::array<std::shared_ptr<const script::CCode>, kActionArguments> argumentCodes;
  bool isNot = false;
};

struct CEvent {
  std::vector<CAction> actions;
};

// A running event holds its own reference: once the game runs, events are replaced, never changed
// in place (only preparation, before the game starts, works on them in place).
using EventRef = std::shared_ptr<const CEvent>;

// An event without actions counts as absent everywhere.
inline bool hasActions(const CEvent* event) { return event && !event->actions.empty(); }

class CObject : public script::ObjectDefaults {
 public:
  // Per event type, indexed by event number; numbers the object does not use hold no event.
  std::array<std::vector<std::shared_ptr<CEvent>>, kEventTypeCount> events;
};

}  // namespace tessaly::world
