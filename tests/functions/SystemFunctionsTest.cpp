/*
 * Checks system functions that reach outside the script: the per-runtime clipboard, the
 * application title kept in the general state, the window handle and debug output. It then tests
 * the SDL clipboard on its own, a test that is skipped when SDL video cannot start.
 */
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "runtime/Subsystems.h"
#include "FunctionFixture.h"
#include "functions/GeneralState.h"
#include "platform/sdl/SdlClipboard.h"

namespace tessaly::functions {
namespace {

using script::RValue;

class SystemFunctionsTest : public FunctionFixture {};

TEST_F(SystemFunctionsTest, ClipboardKeepsTextPerRuntime) {
  EXPECT_EQ(real("clipboard_has_text"), 0);
  EXPECT_EQ(text("clipboard_get_text"), "");
  call("clipboard_set_text", {"caf\xE9"});
  EXPECT_EQ(real("clipboard_has_text"), 1);
  EXPECT_EQ(text("clipboard_get_text"), "caf\xE9");

  Runtime other;
  runtime::install(other, {"general"});
  // A second runtime gets its own clipboard, so the text set in rt does not appear there.
  EXPECT_FALSE(generalState(other).clipboard->hasText());
}

TEST_F(SystemFunctionsTest, ApplicationTitleTakesOnlyStrings) {
  call("set_application_title", {"My Game"});
  // A real argument is ignored, and the earlier title stays.
  call("set_application_title", {42});
  EXPECT_EQ(generalState(rt).applicationTitle, "My Game");
}

TEST_F(SystemFunctionsTest, WindowHandleIsZero) {
  EXPECT_EQ(call("window_handle"), RValue(0.0));
}

TEST_F(SystemFunctionsTest, DebugMessagesGoToStandardOutputAsUtf8) {
  testing::internal::CaptureStdout();
  call("show_debug_message", {2.5});
  call("show_debug_message", {7});
  call("show_debug_message", {"caf\xE9"});
  // Reals print as string formats them, and a byte above 127 comes out as a two-byte UTF-8
  // sequence.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2.50\n7\ncaf\xC3\xA9\n");
}

TEST(SdlClipboardTest, ConvertsAtTheEdgeAndWorksWithoutVideo) {
  platform::SdlClipboard clipboard;
  // Before SDL's video is up the text stays in memory.
  EXPECT_FALSE(clipboard.hasText());
  clipboard.setText("na\xEFve");
  EXPECT_EQ(clipboard.text(), "na\xEFve");

  // The final 0 keeps any driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  clipboard.setText("caf\xE9");
  EXPECT_TRUE(clipboard.hasText());
  EXPECT_EQ(clipboard.text(), "caf\xE9");
  // What other programs see is UTF-8.
  char* utf8 = SDL_GetClipboardText();
  EXPECT_STREQ(utf8, "caf\xC3\xA9");
  // SDL allocated the returned text, so it is released with SDL_free.
  SDL_free(utf8);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tessaly::functions
