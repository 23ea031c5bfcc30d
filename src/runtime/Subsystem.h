#pragma once
#include <span>
#include <string_view>

#include "runtime/Stages.h"

namespace tessaly {
class Runtime;
namespace format {
struct GameFile;
}
}  // namespace tessaly

namespace tessaly::runtime {

// One piece of a subsystem's preparation; false fails the game's start (the runner shows the
// step's message).
struct PrepareWork {
  PrepareStage stage;
  bool (*run)(Runtime& rt, const format::GameFile& game);
};

struct ShutdownWork {
  ShutdownStage stage;
  void (*run)(Runtime& rt);
};

// What a subsystem tells the start-up about itself. `install` makes its state and registers its
// function families, variables and constants; it may rely on the subsystems before it in the
// table. Within a stage, the work of every subsystem runs in table order.
struct Subsystem {
  std::string_view name;
  void (*install)(Runtime& rt);
  std::span<const PrepareWork> prepare;
  std::span<const ShutdownWork> shutdown;
};

}  // namespace tessaly::runtime
