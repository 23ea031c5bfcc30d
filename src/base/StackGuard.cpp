/*
 * Asks pthreads for the calling thread's stack bounds and adds the reserve to their low end. It
 * returns 0 when the bounds cannot be read or the stack is no larger than the reserve.
 */
#include "base/StackGuard.h"

#include <pthread.h>

namespace tessaly::base {

std::uintptr_t stackFloor(std::size_t reserve) {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  void* low = nullptr;
  std::size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!known || size <= reserve) return 0;
  return reinterpret_cast<std::uintptr_t>(low) + reserve;
}

}  // namespace tessaly::base
