#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/Arguments.h"
#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"
#include "script/CInstance.h"

// Arguments of the drawing functions beyond the common ones of script/Arguments.h.
namespace tessaly::graphics {

// Game colours arrive as reals; only their low 24 bits matter.
inline std::int64_t colourArg(const script::Call& call, int i) {
  return script::int64Arg(call, i);
}

// A sprite image: a negative subimage means the instance's current image, rounded down.
inline std::int64_t imageOf(const script::CInstance* self, std::int64_t subimage) {
  if (subimage >= 0) return subimage;
  return self ? script::toInt64(std::floor(self->image_index)) : 0;
}

}  // namespace tessaly::graphics
