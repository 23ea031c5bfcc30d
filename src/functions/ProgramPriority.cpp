#include "functions/ProgramPriority.h"

#include <sys/resource.h>

namespace tessaly::functions {

int niceValueOf(std::int32_t level) {
  // High and real-time match the nice values of the game's own priority setting (-5, -10).
  switch (level) {
    case -3:
      return 19;
    case -2:
      return 10;
    case -1:
      return 5;
    case 1:
      return -2;
    case 2:
      return -5;
    case 3:
      return -10;
    default:
      return 0;
  }
}

void applyProgramPriority(std::int32_t level) {
  (void)setpriority(PRIO_PROCESS, 0, niceValueOf(level));
}

}  // namespace tessaly::functions
