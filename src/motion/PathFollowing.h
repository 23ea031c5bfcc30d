#pragma once
#include <cstdint>

namespace tessaly {
class Runtime;
}
namespace tessaly::script {
class CInstance;
}

namespace tessaly::motion {

// End actions of path following.
enum PathEnd : std::int32_t { kPathStop = 0, kPathRestart = 1, kPathContinue = 2, kPathReverse = 3 };

// Starts following `path` at `speed` pixels per step; absolute places the instance at the path's
// start (its end when the speed is negative), else the path starts where the instance is. A
// path that does not exist or has no length leaves path_index -1.
void StartPath(Runtime& rt, script::CInstance& instance, std::int32_t path, double speed,
               std::int32_t endAction, bool absolute);
// One step along the instance's path; true when it reached an end of the path.
bool FollowPath(Runtime& rt, script::CInstance& instance);

}  // namespace tessaly::motion
