#include "multiplayer/MultiplayerSubsystem.h"

#include "format/GameFile.h"
#include "multiplayer/Multiplayer.h"
#include "multiplayer/MultiplayerFunctions.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::multiplayer {

namespace {

// The world, installed before us, then services the network between steps and while it waits.
void install(Runtime& rt) {
  rt.multiplayer = runtime::makeState<Multiplayer>();
  if (rt.worldState) world::world(rt).network = rt.multiplayer.get();
  rt.functions.registerFamily(multiplayerFunctions());
}

// Only copies of the game with this identifier find each other.
bool takeGameIdentifier(Runtime& rt, const format::GameFile& game) {
  multiplayer(rt).game = game.guid;
  return true;
}

// As mplay_end: the session is left with a word to the others, and the connection let go.
void leave(Runtime& rt) {
  if (rt.worldState) world::world(rt).network = nullptr;
  Multiplayer& mp = multiplayer(rt);
  mp.session.reset();
  mp.connection = ConnectKind::None;
}

constexpr runtime::PrepareWork kPrepare[] = {{runtime::PrepareStage::DefineConstants, takeGameIdentifier}};
constexpr runtime::ShutdownWork kShutdown[] = {{runtime::ShutdownStage::ReleaseDevice, leave}};

}  // namespace

const runtime::Subsystem kSubsystem{"multiplayer", install, kPrepare, kShutdown};

}  // namespace tessaly::multiplayer
