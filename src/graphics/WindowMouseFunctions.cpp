/*
 * Script functions that read and move the mouse in four frames: the screen (display_), the
 * window's client area (window_mouse_), the room through one chosen view port (window_view_), and
 * the room through all registered views (window_views_). Room positions are reached by first
 * mapping the screen mouse into the region with the display geometry, then through ViewPort
 * entries of the graphics state. Setters map the other way, and the region-based ones leave the
 * mouse where it is when the room point has no place in the region.
 */
#include "graphics/DisplayFamilies.h"
#include "graphics/MouseMapping.h"
#include "graphics/WindowArguments.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

// Reads two consecutive real arguments as x and y, without rounding.
Point argPoint(const Call& call, int i) { return {script::realArg(call, i), script::realArg(call, i + 1)}; }
// Screen points take whole pixels, so both arguments are rounded by intArg.
platform::ScreenPoint argScreenPoint(const Call& call, int i) { return {intArg(call, i), intArg(call, i + 1)}; }

// The mouse in region coordinates.
Point regionMouse(Call& call) {
  const Display& display = displayOf(call);
  return screenToRegion(display.geometry(), display.mouse());
}

// Moves the mouse to a region position; nothing when the room position had no place in it.
void setRegionMouse(Call& call, const std::optional<Point>& region) {
  Display& display = displayOf(call);
  if (region) display.setMouse(regionToScreen(display.geometry(), *region));
}

// The index argument is rounded; indices outside 0..31 give null from ViewPorts::get.
const ViewPort* argEntry(Call& call, int i) { return graphics(call.rt).viewPorts.get(intArg(call, i)); }

void display_mouse_get_x(Call& call, RValue& result) { result.setReal(displayOf(call).mouse().x); }
void display_mouse_get_y(Call& call, RValue& result) { result.setReal(displayOf(call).mouse().y); }
void display_mouse_set(Call& call, RValue&) { displayOf(call).setMouse(argScreenPoint(call, 0)); }

void window_mouse_get_x(Call& call, RValue& result) {
  // Window coordinates are screen coordinates minus the client origin; a mouse at screen x 500
  // with the client at x 120 reads 380.
  result.setReal(static_cast<double>(displayOf(call).mouse().x) - displayOf(call).client().x);
}
void window_mouse_get_y(Call& call, RValue& result) {
  result.setReal(static_cast<double>(displayOf(call).mouse().y) - displayOf(call).client().y);
}
void window_mouse_set(Call& call, RValue&) {
  const platform::ScreenRect client = displayOf(call).client();
  // The client origin and the argument are added in 64 bits before narrowing back to int.
  displayOf(call).setMouse({static_cast<int>(std::int64_t{client.x} + intArg(call, 0)),
                            static_cast<int>(std::int64_t{client.y} + intArg(call, 1))});
}

void window_view_mouse_get_x(Call& call, RValue& result) {
  result.setReal(regionToRoom(argEntry(call, 0), regionMouse(call)).x);
}
void window_view_mouse_get_y(Call& call, RValue& result) {
  result.setReal(regionToRoom(argEntry(call, 0), regionMouse(call)).y);
}
void window_view_mouse_set(Call& call, RValue&) {
  // Argument 0 picks the view port; arguments 1 and 2 are the room x and y.
  setRegionMouse(call, roomToRegion(argEntry(call, 0), argPoint(call, 1)));
}

void window_views_mouse_get_x(Call& call, RValue& result) { result.setReal(mouseInRoom(graphics(call.rt)).x); }
void window_views_mouse_get_y(Call& call, RValue& result) { result.setReal(mouseInRoom(graphics(call.rt)).y); }
void window_views_mouse_set(Call& call, RValue&) {
  // The room point is placed through the registered views as a whole, rather than through one
  // chosen port.
  setRegionMouse(call, roomToRegionThroughViews(graphics(call.rt).viewPorts, argPoint(call, 0)));
}

constexpr script::FunctionSpec kWindowMouseFunctions[] = {
    {"display_mouse_get_x", display_mouse_get_x, 0},
    {"display_mouse_get_y", display_mouse_get_y, 0},
    {"display_mouse_set", display_mouse_set, 2},
    {"window_mouse_get_x", window_mouse_get_x, 0},
    {"window_mouse_get_y", window_mouse_get_y, 0},
    {"window_mouse_set", window_mouse_set, 2},
    {"window_view_mouse_get_x", window_view_mouse_get_x, 1},
    {"window_view_mouse_get_y", window_view_mouse_get_y, 1},
    {"window_view_mouse_set", window_view_mouse_set, 3},
    {"window_views_mouse_get_x", window_views_mouse_get_x, 0},
    {"window_views_mouse_get_y", window_views_mouse_get_y, 0},
    {"window_views_mouse_set", window_views_mouse_set, 2},
};

}  // namespace

std::span<const script::FunctionSpec> windowMouseFunctions() { return kWindowMouseFunctions; }

}  // namespace tessaly::graphics
