#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/SavedGame.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

void game_save(Call& call, RValue&) {
  SaveGame(call.rt, argText(call, 0), SaveCaller::Code);
}

// The load itself waits for the end of the step, where the main loop handles room changes.
void game_load(Call& call, RValue&) {
  world(call.rt).pendingLoadFile = argText(call, 0);
  call.rt.nextRoomCode = kNextRoomLoad;
}

constexpr script::FunctionSpec kSaveFunctions[] = {
    {"game_save", game_save, 1},
    {"game_load", game_load, 1},
    {"action_save_game", game_save, 1},
    {"action_load_game", game_load, 1},
};

}  // namespace

void registerSaveFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(kSaveFunctions);
}

}  // namespace tessaly::world
