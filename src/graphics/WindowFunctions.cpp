/*
 * Connects script calls about the game window to the Display of the call's runtime. Each handler
 * reads its arguments through intArg or flagArg, calls one Display or platform window member, and
 * writes any result. Boolean flags go through two templates instantiated per Display member
 * pointer, and client-rectangle fields through a third, so no flag needs a handler of its own. The
 * table at the end pairs each script name with its handler and argument count, and windowFunctions
 * exposes it.
 */
#include <string>

#include "graphics/DisplayFamilies.h"
#include "graphics/WindowArguments.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

// A flag of the display with its setter and getter.
template <void (Display::*Set)(bool)>
void setOn(Call& call, RValue&) {
  (displayOf(call).*Set)(flagArg(call, 0));
}
// Reports the getter's answer as 1 or 0, so every window_get_ flag returns a number.
template <bool (Display::*Get)() const>
void getOn(Call& call, RValue& result) {
  setFlag(result, (displayOf(call).*Get)());
}

void window_set_caption(Call& call, RValue&) {
  // Before the display has a window, the caption is dropped.
  if (platform::Window* window = displayOf(call).window()) window->setCaption(std::string(script::textArg(call, 0)));
}
void window_get_caption(Call& call, RValue& result) {
  const platform::Window* window = displayOf(call).window();
  // Without a window the caption reads as an empty string, not an error.
  result.setString(script::RString(window ? window->caption() : std::string()));
}

void window_set_cursor(Call& call, RValue&) { displayOf(call).setCursor(intArg(call, 0)); }
void window_get_cursor(Call& call, RValue& result) {
  const platform::Window* window = displayOf(call).window();
  // Without a window the cursor reads as 0.
  result.setReal(window ? window->cursor() : 0);
}

void window_set_color(Call& call, RValue&) { displayOf(call).setWindowColour(intArg(call, 0)); }
void window_get_color(Call& call, RValue& result) { result.setReal(displayOf(call).windowColour()); }

void window_set_position(Call& call, RValue&) { displayOf(call).setPosition(intArg(call, 0), intArg(call, 1)); }
void window_set_size(Call& call, RValue&) { displayOf(call).setSize(intArg(call, 0), intArg(call, 1)); }
void window_set_rectangle(Call& call, RValue&) {
  displayOf(call).setRectangle(intArg(call, 0), intArg(call, 1), intArg(call, 2), intArg(call, 3));
}
void window_center(Call& call, RValue&) { displayOf(call).center(); }
void window_default(Call& call, RValue&) { displayOf(call).setDefault(); }

// One handler per field of the client rectangle, chosen by member pointer; window_get_x, for
// example, returns client().x.
template <int platform::ScreenRect::*Field>
void clientField(Call& call, RValue& result) {
  result.setReal(displayOf(call).client().*Field);
}

void window_set_region_size(Call& call, RValue&) {
  displayOf(call).setRegionSize(intArg(call, 0), intArg(call, 1), flagArg(call, 2));
}
void window_get_region_width(Call& call, RValue& result) { result.setReal(displayOf(call).regionWidth()); }
void window_get_region_height(Call& call, RValue& result) { result.setReal(displayOf(call).regionHeight()); }
void window_set_region_scale(Call& call, RValue&) {
  displayOf(call).setRegionScale(script::realArg(call, 0), flagArg(call, 1));
}
void window_get_region_scale(Call& call, RValue& result) { result.setReal(displayOf(call).regionScale()); }

// Argument 1 leaves full screen, 2 enters it, and any other value toggles it. Because intArg
// rounds halves to even, 1.5 becomes 2 and enters full screen, while 0.5 becomes 0 and toggles.
void action_fullscreen(Call& call, RValue&) {
  Display& display = displayOf(call);
  switch (intArg(call, 0)) {
    case 1: display.setFullScreen(false); break;
    case 2: display.setFullScreen(true); break;
    default: display.setFullScreen(!display.fullScreen()); break;
  }
}

// The third value of each entry is the number of arguments its handler reads, counted from index
// 0.
constexpr script::FunctionSpec kWindowFunctions[] = {
    {"window_set_visible", setOn<&Display::setVisible>, 1},
    {"window_get_visible", getOn<&Display::visible>, 0},
    {"window_set_fullscreen", setOn<&Display::setFullScreen>, 1},
    {"window_get_fullscreen", getOn<&Display::fullScreen>, 0},
    {"window_set_showborder", setOn<&Display::setShowBorder>, 1},
    {"window_get_showborder", getOn<&Display::showBorder>, 0},
    {"window_set_showicons", setOn<&Display::setShowIcons>, 1},
    {"window_get_showicons", getOn<&Display::showIcons>, 0},
    {"window_set_stayontop", setOn<&Display::setStayOnTop>, 1},
    {"window_get_stayontop", getOn<&Display::stayOnTop>, 0},
    {"window_set_sizeable", setOn<&Display::setSizeable>, 1},
    {"window_get_sizeable", getOn<&Display::sizeable>, 0},
    {"window_set_caption", window_set_caption, 1},
    {"window_get_caption", window_get_caption, 0},
    {"window_set_cursor", window_set_cursor, 1},
    {"window_get_cursor", window_get_cursor, 0},
    {"window_set_color", window_set_color, 1},
    {"window_get_color", window_get_color, 0},
    {"window_set_position", window_set_position, 2},
    {"window_set_size", window_set_size, 2},
    {"window_set_rectangle", window_set_rectangle, 4},
    {"window_center", window_center, 0},
    {"window_default", window_default, 0},
    {"window_get_x", clientField<&platform::ScreenRect::x>, 0},
    {"window_get_y", clientField<&platform::ScreenRect::y>, 0},
    {"window_get_width", clientField<&platform::ScreenRect::width>, 0},
    {"window_get_height", clientField<&platform::ScreenRect::height>, 0},
    {"window_set_region_size", window_set_region_size, 3},
    {"window_get_region_width", window_get_region_width, 0},
    {"window_get_region_height", window_get_region_height, 0},
    {"window_set_region_scale", window_set_region_scale, 2},
    {"window_get_region_scale", window_get_region_scale, 0},
    {"action_fullscreen", action_fullscreen, 1},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const script::FunctionSpec> windowFunctions() { return kWindowFunctions; }

}  // namespace tessaly::graphics
