#pragma once
#include <cstdint>
#include <string_view>

namespace tessaly::base {

struct VirtualKeyName {
  std::string_view name;  // the built-in constant's name without its "vk_"
  std::int32_t code;
};

// The virtual-key codes that have names: the vk_ constants of game code, the key names of project
// files and input recordings. Letters and digits are their character codes and have no name here.
inline constexpr VirtualKeyName kVirtualKeys[] = {
    {"nokey", 0},     {"anykey", 1},     {"enter", 13},       {"return", 13},   {"shift", 16},
    {"control", 17},  {"alt", 18},       {"escape", 27},      {"space", 32},    {"backspace", 8},
    {"tab", 9},       {"pause", 19},     {"printscreen", 44}, {"left", 37},     {"right", 39},
    {"up", 38},       {"down", 40},      {"home", 36},        {"end", 35},      {"delete", 46},
    {"insert", 45},   {"pageup", 33},    {"pagedown", 34},    {"f1", 112},      {"f2", 113},
    {"f3", 114},      {"f4", 115},       {"f5", 116},         {"f6", 117},      {"f7", 118},
    {"f8", 119},      {"f9", 120},       {"f10", 121},        {"f11", 122},     {"f12", 123},
    {"numpad0", 96},  {"numpad1", 97},   {"numpad2", 98},     {"numpad3", 99},  {"numpad4", 100},
    {"numpad5", 101}, {"numpad6", 102},  {"numpad7", 103},    {"numpad8", 104}, {"numpad9", 105},
    {"divide", 111},  {"multiply", 106}, {"subtract", 109},   {"add", 107},     {"decimal", 110},
    {"lshift", 160},  {"lcontrol", 162}, {"lalt", 164},       {"rshift", 161},  {"rcontrol", 163},
    {"ralt", 165},
};

}  // namespace tessaly::base
