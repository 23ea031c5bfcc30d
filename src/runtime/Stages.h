#pragma once
#include <cstddef>

namespace tessaly::runtime {

// The steps of the preparation after loading, in the order they run; the runner's table of
// progress texts (runner/PrepareSteps.h) is indexed by them.
enum class PrepareStage {
  ApplyPriority,
  ExtractIncludedFiles,
  PrepareExtensions,
  LoadResources,  // the resource tables, before constants may ask about them
  DefineConstants,
  PrepareTriggers,
  CompileScripts,
  CompileTimeLineActions,
  CompileObjectActions,
  PrepareSounds,
  PrepareGraphics,  // a failure here also closes the sound system opened one step before
  // Fonts get their textures after the sprites', so texture ids come out in the order games saw.
  MakeFontTextures,
  InstallInput,
  Ready,
};
inline constexpr std::size_t kPrepareStageCount = static_cast<std::size_t>(PrepareStage::Ready) + 1;

// The shutdown steps after the game ran, in the order they run.
enum class ShutdownStage {
  ReleaseDevice,
  CloseSound,  // the sound system and the media player
  RemoveIncludedFiles,
};
inline constexpr std::size_t kShutdownStageCount = 3;

}  // namespace tessaly::runtime
