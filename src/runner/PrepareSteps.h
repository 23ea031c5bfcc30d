#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace tessaly::runner {

// The steps of the preparation after loading, in the order they run. Keep in the order of
// kPrepareSteps.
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

struct PrepareStep {
  PrepareStage stage;
  std::optional<int> percent;  // the loading window is told only when set
  std::string_view text;
  std::string_view failureMessage;  // empty: the step fails without a message of its own
};

inline constexpr std::array kPrepareSteps = {
    PrepareStep{PrepareStage::ApplyPriority, std::nullopt, "", ""},
    PrepareStep{PrepareStage::ExtractIncludedFiles, 50, "Extracting included files", ""},
    PrepareStep{PrepareStage::PrepareExtensions, 55, "Preparing extension pacakges",
                "Failed to prepare extension packages."},
    PrepareStep{PrepareStage::DefineConstants, 60, "Preparing constants", "Failed to define the constants."},
    PrepareStep{PrepareStage::PrepareTriggers, 61, "Preparing triggers", "Failed to prepare triggers."},
    PrepareStep{PrepareStage::CompileScripts, 62, "Compiling scripts", "Failed to compile the scripts."},
    PrepareStep{PrepareStage::CompileTimeLineActions, 70, "Compiling time line actions",
                "Failed to compile the actions in the time lines."},
    PrepareStep{PrepareStage::CompileObjectActions, 72, "Compiling object actions",
                "Failed to compile the actions in the objects."},
    PrepareStep{PrepareStage::PrepareSounds, 80, "Preparing sounds", ""},
    PrepareStep{PrepareStage::PrepareGraphics, 90, "Preparing graphics", ""},
    PrepareStep{PrepareStage::InstallInput, std::nullopt, "", ""},
    PrepareStep{PrepareStage::Ready, 100, "Ready", ""},
};

static_assert(
    [] {
      for (std::size_t i = 0; i < kPrepareSteps.size(); ++i)
        if (static_cast<std::size_t>(kPrepareSteps[i].stage) != i) return false;
      return true;
    }(),
    "kPrepareSteps is indexed by PrepareStage");

// The shutdown steps after the game ran, in the order they run.
enum class ShutdownStage {
  ReleaseDevice,
  CloseSound,  // the sound system and the media player
  RemoveIncludedFiles,
};
inline constexpr std::size_t kShutdownStageCount = 3;

}  // namespace tessaly::runner
