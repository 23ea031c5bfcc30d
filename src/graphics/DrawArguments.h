#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "functions/Arguments.h"
#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"
#include "world/CInstance.h"

// Arguments of the drawing functions.
namespace tessaly::graphics {

inline double realArg(const script::Call& call, int i) {
  return functions::realArg(call, i);
}
inline std::int64_t intArg(const script::Call& call, int i) {
  return script::toInt64(realArg(call, i));
}
inline bool flagArg(const script::Call& call, int i) {
  return script::isTrue(realArg(call, i));
}
// Ids and sizes of 32 bits; a value beyond them becomes -1 (nothing) rather than wrapping onto
// a valid id.
inline std::int32_t int32Arg(const script::Call& call, int i) {
  const std::int64_t v = intArg(call, i);
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min(),
                 kMax = std::numeric_limits<std::int32_t>::max();
  return v < kMin || v > kMax ? -1 : static_cast<std::int32_t>(v);
}
// Game colours arrive as reals; only their low 24 bits matter.
inline std::int64_t colourArg(const script::Call& call, int i) {
  return intArg(call, i);
}

// A sprite image: a negative subimage means the instance's current image, rounded down.
inline std::int64_t imageOf(const world::CInstance* self, std::int64_t subimage) {
  if (subimage >= 0) return subimage;
  return self ? script::toInt64(std::floor(self->image_index)) : 0;
}

}  // namespace tessaly::graphics
