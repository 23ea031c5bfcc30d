#pragma once

namespace tessaly::runner {

// How the game run supplied by the caller came back.
enum class GameEnd {
  Normal,      // game end, Escape, the close button, the step limit
  FatalError,  // a fatal error ended the game
};

// The process's exit status.
enum class ExitStatus : int {
  Ended = 0,
  FatalError = 1,
  NotLoaded = 2,  // the game could not be loaded or prepared
};

}  // namespace tessaly::runner
