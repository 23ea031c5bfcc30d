#pragma once
#include <string>

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Where a save was asked for: an action's call reports its errors with the action's context.
enum class SaveCaller { Code, Key };

// Writes the running game to the file in one piece; errors are non-fatal reports.
void SaveGame(Runtime& rt, const std::string& name, SaveCaller caller);
// Replaces the running game by the one saved in the file, running no event. The whole file is
// read into new state first: a file that is missing, truncated, of another version or of
// another game leaves the running game as it was.
void LoadGame(Runtime& rt, const std::string& name);
// The file name of F5 and F6: "_save" + game id + ".sav".
std::string QuickSaveName(const Runtime& rt);

}  // namespace tessaly::world
