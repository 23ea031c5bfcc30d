/*
 * Exposes the display and screen script functions as one registration table that displayFunctions
 * hands out. Each entry maps a script name and argument count to a handler. The handlers reach the
 * display through displayOf(call) and either read its screen mode or ask it to change or test one.
 * For a mode change, only the fields the call sends are filled, and the rest are zero.
 */
#include <algorithm>

#include "graphics/DisplayFamilies.h"
#include "graphics/WindowArguments.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

// A display-mode field is sent only when it is positive.
int sent(const Call& call, int i) { return std::max(intArg(call, i), 0); }

// One handler per DisplayMode field, chosen by the member pointer given as the template argument.
template <int platform::DisplayMode::*Field>
void screenField(Call& call, RValue& result) {
  result.setReal(displayOf(call).screen().*Field);
}

// The call's flag result is whatever changeDisplayMode reports.
void changeMode(Call& call, RValue& result, const platform::DisplayMode& wanted) {
  setFlag(result, displayOf(call).changeDisplayMode(wanted));
}

void display_set_size(Call& call, RValue& result) { changeMode(call, result, {sent(call, 0), sent(call, 1), 0, 0}); }
void display_set_colordepth(Call& call, RValue& result) { changeMode(call, result, {0, 0, sent(call, 0), 0}); }
void display_set_frequency(Call& call, RValue& result) { changeMode(call, result, {0, 0, 0, sent(call, 0)}); }
// The third and fourth arguments land crossed: argument 3 fills the colour-depth field and
// argument 2 the frequency field, matching the order display_set_colordepth and
// display_set_frequency use.
platform::DisplayMode allFields(const Call& call) { return {sent(call, 0), sent(call, 1), sent(call, 3), sent(call, 2)}; }
void display_set_all(Call& call, RValue& result) { changeMode(call, result, allFields(call)); }
void display_test_all(Call& call, RValue& result) { setFlag(result, displayOf(call).testDisplayMode(allFields(call))); }
void display_reset(Call& call, RValue&) { displayOf(call).resetDisplayMode(); }

void set_synchronization(Call& call, RValue&) { displayOf(call).setSynchronised(flagArg(call, 0)); }
void set_automatic_draw(Call& call, RValue&) { displayOf(call).automaticDraw = flagArg(call, 0); }
void screen_refresh(Call& call, RValue&) { displayOf(call).present(); }
void screen_wait_vsync(Call& call, RValue&) { displayOf(call).waitVerticalBlank(); }

// Each entry is the script name, its handler and the number of arguments it takes.
constexpr script::FunctionSpec kDisplayFunctions[] = {
    {"display_get_width", screenField<&platform::DisplayMode::width>, 0},
    {"display_get_height", screenField<&platform::DisplayMode::height>, 0},
    {"display_get_colordepth", screenField<&platform::DisplayMode::bitsPerPixel>, 0},
    {"display_get_frequency", screenField<&platform::DisplayMode::refreshRate>, 0},
    {"display_set_size", display_set_size, 2},
    {"display_set_colordepth", display_set_colordepth, 1},
    {"display_set_frequency", display_set_frequency, 1},
    {"display_set_all", display_set_all, 4},
    {"display_test_all", display_test_all, 4},
    {"display_reset", display_reset, 0},
    {"set_synchronization", set_synchronization, 1},
    {"set_automatic_draw", set_automatic_draw, 1},
    {"screen_refresh", screen_refresh, 0},
    {"screen_wait_vsync", screen_wait_vsync, 0},
};

}  // namespace

std::span<const script::FunctionSpec> displayFunctions() { return kDisplayFunctions; }

}  // namespace tessaly::graphics
