#pragma once
#include <cstdint>

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Change requests: they only set the next-room code, which the main loop acts on between steps.
void GotoRoom(Runtime& rt, std::int32_t index);
void GotoPrevious(Runtime& rt);
void GotoNext(Runtime& rt);
void RestartRoom(Runtime& rt);
void EndGame(Runtime& rt);
void RestartGame(Runtime& rt);

void EnterRoom(Runtime& rt, std::int32_t index, bool first);
void LeaveRoom(Runtime& rt, bool gameEnding);
void StartGame(Runtime& rt);
// Acts on the next-room code between steps: a room change, a restart, or the end of the game
// (then the game is no longer running and the result is true).
bool HandleNextRoomCode(Runtime& rt);
void FinishGame(Runtime& rt);
// Compiles and runs each piece of library initialisation code with a temporary instance.
void RunLibraryInitCode(Runtime& rt);
// Gives the window the image size the current room needs: how far its visible views' ports
// reach (at least 8 each way), or the room's size when views are off.
void ShowRoomRegion(Runtime& rt);

}  // namespace tessaly::world
