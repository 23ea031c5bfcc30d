#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::graphics {

class Graphics;

inline constexpr std::int32_t kBuiltinTransitions = 21;

// The transition between two rooms: the pictures of the room left and of the room entered, and
// the kinds games define with a function that draws one frame.
struct TransitionState {
  std::int32_t preparedKind = -1;  // -1: none pending
  std::int32_t oldImage = -1;      // surface ids
  std::int32_t newImage = -1;
  std::vector<std::int32_t> functions;  // by kind; -1 where none is defined
  std::vector<std::string> names;

  bool userDefined(std::int64_t kind) const {
    return kind >= 1 && kind < static_cast<std::int64_t>(functions.size()) &&
           functions[static_cast<std::size_t>(kind)] >= 0;
  }
  bool valid(std::int64_t kind) const {
    return (kind >= 1 && kind <= kBuiltinTransitions) || userDefined(kind);
  }
  // Stores the function for the kind, growing the table past it.
  void define(std::int32_t kind, std::int32_t function, const std::string& name);
};

// One frame of built-in kind 1 to 21 at fraction f (0 to 1) of `steps` frames, from surface
// `oldImage` to surface `newImage`, both w x h, drawn to the current target.
void DrawTransitionFrame(Graphics& g, std::int32_t kind, std::int32_t oldImage, std::int32_t newImage,
                         double f, std::int32_t steps);

}  // namespace tessaly::graphics
