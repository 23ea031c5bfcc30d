#include "platform/ProcessPriority.h"

#include <sys/resource.h>

namespace tessaly::platform {

void applyPriority(std::int32_t priority) {
  // Linux keeps a nice value per thread and the runner does everything on its main thread, so
  // the calling thread's nice value stands for both the thread and the process class.
  int nice = 0;
  switch (priority) {
    case 1:
      nice = -5;
      break;
    case 2:
      nice = -10;
      break;
    default:
      return;
  }
  (void)setpriority(PRIO_PROCESS, 0, nice);
}

}  // namespace tessaly::platform
