/*
 * Registers game_end, which only sets the runtime's next-room code to the end marker; PerformEvent
 * runs no events while that is pending.
 */
#include "world/GameFunctions.h"

#include "script/Runtime.h"

namespace tessaly::world {

namespace {

void game_end(script::Call& call, script::RValue&) { call.rt.nextRoomCode = kNextRoomEnd; }

constexpr script::FunctionSpec kGameFunctions[] = {
    {"game_end", game_end, 0},
};

}  // namespace

void registerGameFunctions(script::FunctionRegistry& registry) { registry.registerFamily(kGameFunctions); }

}  // namespace tessaly::world
