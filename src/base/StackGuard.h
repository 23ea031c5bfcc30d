#pragma once
#include <cstddef>
#include <cstdint>

namespace tessaly::base {

// The lowest stack address the calling thread may use while keeping `reserve` bytes free for
// whatever runs after a check (error reporting, library calls). 0 when it cannot be known.
std::uintptr_t stackFloor(std::size_t reserve);

// An address inside the caller's current stack frame.
inline std::uintptr_t currentStackAddress() {
  char marker = 0;
  return reinterpret_cast<std::uintptr_t>(&marker);
}

}  // namespace tessaly::base
