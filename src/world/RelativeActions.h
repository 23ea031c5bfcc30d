#pragma once
#include "runtime/Runtime.h"
#include "world/CInstance.h"

namespace tessaly::world {

// Where a relative action's x and y count from: self, else the room's origin.
inline double relativeBaseX(const script::Call& call) {
  return call.rt.argumentRelative && call.self ? call.self->x : 0;
}
inline double relativeBaseY(const script::Call& call) {
  return call.rt.argumentRelative && call.self ? call.self->y : 0;
}

}  // namespace tessaly::world
