/*
 * Implements the script functions for the clipboard, the window handle, program priority, the
 * application title and debug output, and registers them as one family. The clipboard and the
 * title live in the runtime's general state, reached through generalState(call.rt).
 */
#include <cstdio>
#include <string>

#include "base/Cp1252.h"
#include "functions/Arguments.h"
#include "functions/Functions.h"
#include "functions/GeneralState.h"
#include "functions/NumberText.h"
#include "functions/ProgramPriority.h"
#include "runtime/Runtime.h"

namespace tessaly::functions {

namespace {

using script::Call;
using script::RValue;

void clipboard_has_text(Call& call, RValue& result) {
  // hasText() becomes the real 1 or 0.
  result.setReal(generalState(call.rt).clipboard->hasText());
}

void clipboard_get_text(Call& call, RValue& result) {
  result.setString(script::RString(generalState(call.rt).clipboard->text()));
}

void clipboard_set_text(Call& call, RValue&) {
  generalState(call.rt).clipboard->setText(textArg(call, 0));
}

// No native handle is exposed on this platform; 0 is what a game sees before a window exists.
void window_handle(Call&, RValue&) {}

void set_program_priority(Call& call, RValue&) {
  // The level is rounded to an int32 and then mapped to a nice value.
  applyProgramPriority(script::toInt32(realArg(call, 0)));
}

void set_application_title(Call& call, RValue&) {
  // A real argument is ignored and the title is kept.
  if (call.args[0].isString()) generalState(call.rt).applicationTitle = call.args[0].str.str();
}

void show_debug_message(Call& call, RValue&) {
  // Our decimal separator is always '.', so the text is exactly that of `string`.
  const RValue& v = call.args[0];
  // Game text is Windows-1252, so it is converted to UTF-8 before it is written.
  const std::string text = base::cp1252ToUtf8(v.isString() ? v.str.view() : realToText(v.real));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  // Flushing after each message makes it show at once, even when stdout is piped and fully
  // buffered.
  std::fflush(stdout);
}

constexpr script::FunctionSpec kSystemFunctions[] = {
    {"clipboard_has_text", clipboard_has_text, 0},     {"clipboard_get_text", clipboard_get_text, 0},
    {"clipboard_set_text", clipboard_set_text, 1},     {"window_handle", window_handle, 0},
    {"set_program_priority", set_program_priority, 1}, {"set_application_title", set_application_title, 1},
    {"show_debug_message", show_debug_message, 1},
};

}  // namespace

void registerSystemFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(kSystemFunctions);
}

}  // namespace tessaly::functions
