#pragma once
#include <cstdint>
#include <string>

#include "functions/Arguments.h"
#include "functions/NumberText.h"
#include "graphics/Graphics.h"
#include "runtime/Runtime.h"

// Arguments as the font, text and text-action functions read them.
namespace tessaly::graphics {

inline Graphics& graphicsOf(script::Call& call) { return graphics(call.rt); }
inline std::int32_t intArg(const script::Call& call, int i) { return script::toInt32(functions::realArg(call, i)); }
inline bool flagArg(const script::Call& call, int i) { return script::isTrue(functions::realArg(call, i)); }

// draw_set_font: a font that does not exist selects the default font.
inline void selectFont(Graphics& g, std::int32_t font) { g.text.font = g.fonts.exists(font) ? font : -1; }

// A text to draw: a string as it is, a real as an integer when it has no fraction, else with
// two decimals.
inline std::string drawnText(const script::Call& call, int i) {
  const script::RValue& v = call.args[i];
  return v.isString() ? v.str.str() : functions::realToText(v.real);
}

}  // namespace tessaly::graphics
