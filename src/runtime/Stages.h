#pragma once
#include <cstddef>

namespace tessaly::runtime {

// The steps of the preparation after loading, in the order they run; the runner's table of
// progress texts (runner/PrepareSteps.h) is indexed by them.
enum class PrepareStage {
  ApplyPriority,
  ExtractIncludedFiles,
  PrepareExtensions,
  DefineConstants,
  PrepareTriggers,
  CompileScripts,
  CompileTimeLineActions,
  CompileObjectActions,
  PrepareSounds,
  PrepareGraphics,  // a failure here also closes the sound system opened one step before
  InstallInput,
  Ready,
};
inline constexpr std::size_t kPrepareStageCount = static_cast<std::size_t>(PrepareStage::Ready) + 1;

// The shutdown steps after the game ran, in the order they run.
enum class ShutdownStage {
  ReleaseDevice,  // the window and its device, the input devices, the network session
  CloseSound,  // the sound system and the media player
  RemoveIncludedFiles,
};
inline constexpr std::size_t kShutdownStageCount = 3;

}  // namespace tessaly::runtime
