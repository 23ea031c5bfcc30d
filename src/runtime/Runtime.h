#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/RandomGenerator.h"
#include "format/GameSettings.h"
#include "script/ArgumentStack.h"
#include "script/ErrorReport.h"
#include "script/FunctionRegistry.h"
#include "script/Globals.h"
#include "script/Names.h"
#include "script/RValue.h"
#include "script/VariableNames.h"
#include "runtime/Session.h"
#include "runtime/SubsystemState.h"
#include "script/InstanceList.h"

namespace tessaly {

namespace datastructures {
class DataStructures;
}
namespace files {
class Files;
}
namespace functions {
struct GeneralState;
}
namespace graphics {
class Graphics;
}
namespace multiplayer {
class Multiplayer;
}
namespace motion {
class SpriteTable;
struct MotionState;
}
namespace particles {
class Particles;
}
namespace sound {
class SoundSystem;
}
namespace script {
class Machine;
}
namespace world {
class World;
}

// Next-room codes besides a room index.
inline constexpr std::int32_t kNextRoomNone = -1;
inline constexpr std::int32_t kNextRoomEnd = -100;
inline constexpr std::int32_t kNextRoomRestart = -200;
inline constexpr std::int32_t kNextRoomLoad = -300;
inline constexpr std::int32_t kNextRoomAbort = -400;

// All state of one running game. Subsystems reach each other through it; there are no globals,
// so a test builds a fresh runtime and two runtimes never share anything.
namespace runtime {
struct Subsystem;
}

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  runtime::Session session;
  std::vector<const runtime::Subsystem*> installed;  // in table order

  format::GameSettings settings;
  script::VariableNames names;
  script::Globals globals;
  script::FunctionRegistry functions;
  script::ResourceNames resourceNames;
  script::Constants constants;
  script::Scripts scripts;
  script::ErrorState errors;
  script::ErrorContext errorContext;
  script::ErrorWindow* errorWindow = nullptr;  // none: errors are only logged and recorded
  // The sixteen argument slots of the code that runs now; each script call points them at its own.
  script::ArgumentSlots topArguments;
  script::RValue* arguments = topArguments.values.data();
  int* argumentsUsed = &topArguments.used;  // the count of `arguments`' possibly non-zero slots
  script::ArgumentStack argumentStack;  // the argument values of calls being made
  std::unique_ptr<script::Machine> machine;  // the interpreter, made on first use
  bool argumentRelative = false;
  int scriptDepth = 0;
  std::uintptr_t stackFloor = 0;  // script calls below this stack address fail

  base::RandomGenerator random;
  script::InstanceList instances;  // the current room's
  std::int32_t lastInstanceId = script::kFirstInstanceId;
  std::int32_t nextRoomCode = kNextRoomNone;

  // Clears keyboard and mouse state after an error window; set by the input subsystem.
  std::function<void(Runtime&)> clearInput;

  runtime::Owned<datastructures::DataStructures> dataStructures;
  runtime::Owned<files::Files> files;
  runtime::Owned<functions::GeneralState> general;
  runtime::Owned<graphics::Graphics> graphics;
  runtime::Owned<motion::SpriteTable> sprites;
  runtime::Owned<motion::MotionState> motion;
  runtime::Owned<particles::Particles> particles;
  runtime::Owned<multiplayer::Multiplayer> multiplayer;
  runtime::Owned<sound::SoundSystem> sound;
  runtime::Owned<world::World> worldState;
};

}  // namespace tessaly
