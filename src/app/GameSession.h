#pragma once
#include <filesystem>

#include "app/CommandLine.h"
#include "runner/Runner.h"

namespace tessaly::app {

// Plays one game: the runner's loading and preparation, the game window, the main loop, and
// the exit status of `run`.
int playGame(runner::GameSource source, const RunOptions& options);

}  // namespace tessaly::app
