/*
 * Turns an event's type and number into the readable text used in messages, and turns key codes
 * into key names. Ranges that follow a pattern are computed: letters and digits, keypad digits,
 * function keys, joystick directions and buttons, user-defined and view events. The remaining
 * numbers are looked up in fixed tables, which fall back to "<unknown>".
 */
#include "world/EventNames.h"

#include <array>
#include <string_view>

#include "world/World.h"

namespace tessaly::world {

namespace {

struct NumberedName {
  std::int32_t number;
  std::string_view name;
};

constexpr NumberedName kKeyNames[] = {
    {0, "<no key>"},   {1, "<any key>"}, {8, "<Backspace>"}, {9, "<Tab>"},      {13, "<Enter>"},
    {16, "<Shift>"},   {17, "<Ctrl>"},   {18, "<Alt>"},      {27, "<Escape>"},  {32, "<Space>"},
    {33, "<Page Up>"}, {34, "<Page Down>"}, {35, "<End>"},   {36, "<Home>"},    {37, "<Left>"},
    {38, "<Up>"},      {39, "<Right>"},  {40, "<Down>"},     {45, "<Insert>"},  {46, "<Delete>"},
    {106, "Keypad *"}, {107, "Keypad +"}, {109, "Keypad -"}, {110, "Keypad ."}, {111, "Keypad /"},
};

constexpr NumberedName kMouseNames[] = {
    {0, "Left Button"},         {1, "Right Button"},          {2, "Middle Button"},
    {3, "No Button"},           {4, "Left Pressed"},          {5, "Right Pressed"},
    {6, "Middle Pressed"},      {7, "Left Released"},         {8, "Right Released"},
    {9, "Middle Released"},     {10, "Mouse Enter"},          {11, "Mouse Leave"},
    {50, "Glob Left Button"},   {51, "Glob Right Button"},    {52, "Glob Middle Button"},
    {53, "Glob Left Pressed"},  {54, "Glob Right Pressed"},   {55, "Glob Middle Pressed"},
    {56, "Glob Left Released"}, {57, "Glob Right Released"},  {58, "Glob Middle Released"},
    {60, "Mouse Wheel Up"},     {61, "Mouse Wheel Down"},
};

constexpr NumberedName kOtherNames[] = {
    {0, "Outside Room"}, {1, "Intersect Boundary"}, {2, "Game Start"},     {3, "Game End"},
    {4, "Room Start"},   {5, "Room End"},           {6, "No More Lives"},  {7, "Animation End"},
    {8, "End Of Path"},  {9, "No More Health"},     {30, "Close Button"},
};

// Scans the table in order and returns the first entry whose number matches. A number missing from
// the table gives "<unknown>".
std::string lookup(std::span<const NumberedName> names, std::int32_t number) {
  for (const NumberedName& n : names)
    if (n.number == number) return std::string(n.name);
  return "<unknown>";
}

// Joystick events share the mouse event numbers. Each stick has four directions starting at its
// base, then a gap of one, then eight buttons numbered from 1. For example, 21 is base 16 plus 5,
// which gives "Joystick 1 Button 1"; 20 falls in the gap and returns empty.
std::string joystickName(std::int32_t number) {
  constexpr std::array<std::string_view, 4> kDirections = {"Left", "Right", "Up", "Down"};
  for (int stick = 1; stick <= 2; ++stick) {
    const std::int32_t base = stick == 1 ? 16 : 31;
    const std::string prefix = "Joystick " + std::to_string(stick) + " ";
    if (number >= base && number < base + 4) return prefix + std::string(kDirections[number - base]);
    if (number >= base + 5 && number < base + 13) return prefix + "Button " + std::to_string(number - base - 4);
  }
  return {};
}

std::string mouseName(std::int32_t number) {
  // An empty joystick name means the number is not in a joystick range, so the mouse table decides
  // the name.
  std::string joystick = joystickName(number);
  return joystick.empty() ? lookup(kMouseNames, number) : joystick;
}

std::string otherName(std::int32_t number) {
  // For example, 12 gives "User Defined 2" and 43 gives "Outside View 3". Numbers outside these
  // ranges go to the table.
  if (number >= 10 && number <= 25) return "User Defined " + std::to_string(number - 10);
  if (number >= 40 && number <= 47) return "Outside View " + std::to_string(number - 40);
  if (number >= 50 && number <= 57) return "Boundary View " + std::to_string(number - 50);
  return lookup(kOtherNames, number);
}

}  // namespace

std::string KeyName(std::int32_t key) {
  // Digits and capital letters are named by their own character code, so 65 gives "A-key".
  // Likewise 112 gives "F1" and 96 gives "Keypad 0".
  if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90)) return std::string(1, static_cast<char>(key)) + "-key";
  if (key >= 96 && key <= 105) return std::string("Keypad ") + std::to_string(key - 96);
  if (key >= 112 && key <= 123) return std::string("F") + std::to_string(key - 111);
  return lookup(kKeyNames, key);
}

std::string EventDisplayName(const World& world, std::int32_t type, std::int32_t number) {
  switch (type) {
    case ev_create: return "Create Event";
    case ev_destroy: return "Destroy Event";
    case ev_alarm: return "Alarm Event for alarm " + std::to_string(number);
    case ev_step: {
      // The normal step has an empty prefix, so its name starts with a blank.
      const char* prefix = number == 0 ? "" : number == 1 ? "Begin" : number == 2 ? "End" : "<unknown>";
      return std::string(prefix) + " Step Event";
    }
    // For collisions the number is the other object's index, and the object table supplies its
    // name.
    case ev_collision: return "Collision Event with object " + world.objects.name(number);
    case ev_keyboard: return "Keyboard Event for " + KeyName(number) + " Key";
    case ev_mouse: return "Mouse Event for " + mouseName(number);
    case ev_other: return "Other Event: " + otherName(number);
    case ev_draw: return "Draw Event";
    case ev_keypress: return "Key Press Event for " + KeyName(number) + " Key";
    case ev_keyrelease: return "Key Release Event for " + KeyName(number) + " Key";
    case ev_trigger: return "Trigger Event: " + world.triggerName(number);
    default: return "<Unknown Event>";
  }
}

}  // namespace tessaly::world
