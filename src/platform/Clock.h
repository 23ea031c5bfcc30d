#pragma once
#include <chrono>
#include <cstdint>
#include <thread>

namespace tessaly::platform {

// Microseconds on a steady clock: frame timing must not jump with the wall clock.
inline std::int64_t nowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline void sleepMicroseconds(std::int64_t us) {
  if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

}  // namespace tessaly::platform
