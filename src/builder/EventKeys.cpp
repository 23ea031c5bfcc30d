/*
 * Converts event keys between their project-file text, "type" or "type:number", and the numeric
 * type and number pair. A type is a name from kTypeNames or a non-negative number. A number is
 * given as digits, as an object or trigger name for collision and trigger events, or as a choice
 * name from the table for its type. eventKeyName writes the reverse, using a name wherever a table
 * or resource list has one and the result would read back the same.
 */
#include "builder/EventKeys.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <vector>

#include "base/VirtualKeys.h"
#include "builder/Text.h"

namespace tessaly::builder {

namespace {

// Keep in the order of the event types 0..11.
constexpr const char* kTypeNames[] = {"create", "destroy",  "alarm", "step", "collision", "keyboard",
                                      "mouse",  "other",    "draw",  "keypress", "keyrelease", "trigger"};
// Indices into kTypeNames: collision is type 4 and trigger is type 11.
constexpr std::int32_t kCollision = 4, kTrigger = 11;

// Named after the built-in constants of the numbers, without their prefix.
constexpr Choice kStepNumbers[] = {{"normal", 0}, {"begin", 1}, {"end", 2}};
// The virtual keys' names, then the letters, which are their character codes.
const std::vector<Choice>& keyNumbers() {
  // Built once on first use: the named virtual keys first, then letters A..Z as codes 65..90.
  static const std::vector<Choice> choices = [] {
    static constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    std::vector<Choice> keys;
    // The names are string literals, so their bytes end in a NUL.
    for (const base::VirtualKeyName& key : base::kVirtualKeys) keys.push_back({key.name.data(), key.code});
    for (int i = 0; i < 26; ++i) keys.push_back({kLetters[i], 'A' + i});
    return keys;
  }();
  return choices;
}
constexpr Choice kMouseNumbers[] = {
    {"left_button", 0},   {"right_button", 1},  {"middle_button", 2},  {"no_button", 3},   {"left_press", 4},
    {"right_press", 5},   {"middle_press", 6},  {"left_release", 7},   {"right_release", 8}, {"middle_release", 9},
    {"mouse_enter", 10},  {"mouse_leave", 11},  {"global_press", 12},  {"global_release", 13},
    {"joystick1_left", 16}, {"joystick1_right", 17}, {"joystick1_up", 18}, {"joystick1_down", 19},
    {"joystick1_button1", 21}, {"joystick1_button2", 22}, {"joystick1_button3", 23}, {"joystick1_button4", 24},
    {"joystick1_button5", 25}, {"joystick1_button6", 26}, {"joystick1_button7", 27}, {"joystick1_button8", 28},
    {"joystick2_left", 31}, {"joystick2_right", 32}, {"joystick2_up", 33}, {"joystick2_down", 34},
    {"joystick2_button1", 36}, {"joystick2_button2", 37}, {"joystick2_button3", 38}, {"joystick2_button4", 39},
    {"joystick2_button5", 40}, {"joystick2_button6", 41}, {"joystick2_button7", 42}, {"joystick2_button8", 43},
    {"global_left_button", 50}, {"global_right_button", 51}, {"global_middle_button", 52},
    {"global_left_press", 53}, {"global_right_press", 54}, {"global_middle_press", 55},
    {"global_left_release", 56}, {"global_right_release", 57}, {"global_middle_release", 58},
    {"mouse_wheel_up", 60}, {"mouse_wheel_down", 61}};

std::vector<Choice> makeOtherNumbers() {
  // makeOtherNumbers is called only through otherNumbers' static initializer, so these texts are
  // made once and outlive every Choice that points into them.
  static std::deque<std::string> names;  // owns the generated texts; a deque keeps them in place
  std::vector<Choice> choices = {{"outside", 0},       {"boundary", 1},      {"game_start", 2},   {"game_end", 3},
                                 {"room_start", 4},    {"room_end", 5},      {"no_more_lives", 6}, {"animation_end", 7},
                                 {"end_of_path", 8},   {"no_more_health", 9}, {"close_button", 30}};
  const auto add = [&](std::string name, std::int32_t value) {
    names.push_back(std::move(name));
    choices.push_back({names.back().c_str(), value});
  };
  // Example: "user3" is 13, "outside_view2" is 42 and "boundary_view7" is 57.
  for (int i = 0; i < 16; ++i) add("user" + std::to_string(i), 10 + i);
  for (int i = 0; i < 8; ++i) add("outside_view" + std::to_string(i), 40 + i);
  for (int i = 0; i < 8; ++i) add("boundary_view" + std::to_string(i), 50 + i);
  return choices;
}

const std::vector<Choice>& otherNumbers() {
  static const std::vector<Choice> choices = makeOtherNumbers();
  return choices;
}

// Key-down, key-press and key-release events share the key table. Every type without a case gets
// an empty list of names.
std::span<const Choice> numberNames(std::int32_t type) {
  switch (type) {
    case 3: return kStepNumbers;
    case 5: case 9: case 10: return keyNumbers();
    case 6: return kMouseNumbers;
    case 7: return otherNumbers();
    default: return {};
  }
}

// from_chars takes an optional '-' but no '+' or spaces, and the whole text must be used. So "12a"
// fails, as does a value outside int32.
bool parseNumber(std::string_view text, std::int32_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Types whose only event is number 0 write no number.
bool numberless(std::int32_t type) { return type == 0 || type == 1 || type == 3 || type == 8; }

}  // namespace

EventKey parseEventKey(const std::string& key, const Names& names, const Where& where) {
  // Without a colon the whole key is the type text, and result keeps its default number.
  const std::size_t colon = key.find(':');
  const std::string typeText = key.substr(0, colon);
  EventKey result;
  const auto* type = std::find(std::begin(kTypeNames), std::end(kTypeNames), typeText);
  if (type != std::end(kTypeNames)) result.type = static_cast<std::int32_t>(type - std::begin(kTypeNames));
  else if (!parseNumber(typeText, result.type) || result.type < 0) where.fail("unknown event type \"" + typeText + "\"");
  if (colon == std::string::npos) return result;

  const std::string numberText = key.substr(colon + 1);
  // Digits are tried before names. This is why eventKeyName writes the index for an object or
  // trigger whose name looks like a number.
  if (parseNumber(numberText, result.number)) {
  } else if (result.type == kCollision || result.type == kTrigger) {
    const Kind kind = result.type == kCollision ? Kind::Object : Kind::Trigger;
    result.number = resolveRef(names, kind, Json(numberText), where);
  } else {
    result.number = resolveChoice(numberNames(result.type), Json(numberText), where);
  }
  // Catches negative digits such as "step:-1" as well as any negative value a resolver gives.
  if (result.number < 0) where.fail("an event number cannot be negative");
  return result;
}

std::string eventKeyName(EventKey key, const Names& names) {
  // Types 12 and up are written as digits, which parseNumber reads back.
  std::string name = key.type < 12 ? kTypeNames[key.type] : std::to_string(key.type);
  // Example: type 3 with number 0 is written as "step", but with number 1 it is "step:begin".
  if (key.number == 0 && numberless(key.type)) return name;
  Json number = key.number;
  if (key.type == kCollision || key.type == kTrigger) {
    // An object named "7" would be read back as index 7, so for such a name the index itself is
    // written.
    number = names[key.type == kCollision ? Kind::Object : Kind::Trigger].refer(key.number);
    std::int32_t ignored;
    if (number.is_string() && parseNumber(number.get<std::string>(), ignored)) number = key.number;  // reads as a number
  } else if (key.type < 12) {
    number = referChoice(numberNames(key.type), key.number);
  }
  // If no name was found, the digits are written. Example: type 6 with number 4 gives
  // "mouse:left_press", and type 4 with object 3 named "wall" gives "collision:wall".
  return name + ":" + (number.is_string() ? number.get<std::string>() : std::to_string(key.number));
}

}  // namespace tessaly::builder
