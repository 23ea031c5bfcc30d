#include "platform/sdl/SystemCursors.h"

#include <array>

namespace tessaly::platform::sdl {

SDL_SystemCursor systemCursorOf(int cursor) {
  // Indexed by -cursor from -2 on; SDL has no up-arrow, drag, multi-drag or help cursor, so
  // those are the arrow, and the split cursors are the matching resize arrows.
  static constexpr std::array<SDL_SystemCursor, 21> kByCode = {
      SDL_SYSTEM_CURSOR_ARROW,      // -2 cr_arrow
      SDL_SYSTEM_CURSOR_CROSSHAIR,  // -3 cr_cross
      SDL_SYSTEM_CURSOR_IBEAM,      // -4 cr_beam
      SDL_SYSTEM_CURSOR_SIZEALL,    // -5
      SDL_SYSTEM_CURSOR_SIZENESW,   // -6 cr_size_nesw
      SDL_SYSTEM_CURSOR_SIZENS,     // -7 cr_size_ns
      SDL_SYSTEM_CURSOR_SIZENWSE,   // -8 cr_size_nwse
      SDL_SYSTEM_CURSOR_SIZEWE,     // -9 cr_size_we
      SDL_SYSTEM_CURSOR_ARROW,      // -10 cr_uparrow
      SDL_SYSTEM_CURSOR_WAIT,       // -11 cr_hourglass
      SDL_SYSTEM_CURSOR_ARROW,      // -12 cr_drag
      SDL_SYSTEM_CURSOR_NO,         // -13 cr_nodrop
      SDL_SYSTEM_CURSOR_SIZEWE,     // -14 cr_hsplit
      SDL_SYSTEM_CURSOR_SIZENS,     // -15 cr_vsplit
      SDL_SYSTEM_CURSOR_ARROW,      // -16 cr_multidrag
      SDL_SYSTEM_CURSOR_WAITARROW,  // -17 cr_sqlwait
      SDL_SYSTEM_CURSOR_NO,         // -18 cr_no
      SDL_SYSTEM_CURSOR_WAITARROW,  // -19 cr_appstart
      SDL_SYSTEM_CURSOR_ARROW,      // -20 cr_help
      SDL_SYSTEM_CURSOR_HAND,       // -21 cr_handpoint
      SDL_SYSTEM_CURSOR_SIZEALL,    // -22 cr_size_all
  };
  if (cursor > -2 || cursor < -22) return SDL_SYSTEM_CURSOR_ARROW;
  return kByCode[static_cast<std::size_t>(-cursor - 2)];
}

}  // namespace tessaly::platform::sdl
