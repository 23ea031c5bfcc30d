/*
 * Lists the preparation steps in the order the runner runs them. Each step carries an optional
 * progress percentage, a label and an optional failure message. Compile-time checks ensure that
 * position i holds stage i. Because of that, the runner can index its work arrays by stage.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "runtime/Stages.h"

namespace tessaly::runner {

using runtime::PrepareStage;
using runtime::ShutdownStage;
using runtime::kShutdownStageCount;

// One preparation step. The text is only shown together with a percent; a step with no percent
// leaves the bar and label as the previous step set them.
struct PrepareStep {
  PrepareStage stage;
  std::optional<int> percent;  // the loading window is told only when set
  std::string_view text;
  std::string_view failureMessage;  // empty: the step fails without a message of its own
};

// The array's order is the run order. The percents only rise, from 50 to 100, and the stages with
// no percent fall between them.
inline constexpr std::array kPrepareSteps = {
    PrepareStep{PrepareStage::ApplyPriority, std::nullopt, "", ""},
    PrepareStep{PrepareStage::ExtractIncludedFiles, 50, "Extracting included files", ""},
    // "pacakges": the system's own spelling of this text, kept on purpose.
    PrepareStep{PrepareStage::PrepareExtensions, 55, "Preparing extension pacakges",
                "Failed to prepare extension packages."},
    PrepareStep{PrepareStage::LoadResources, std::nullopt, "", ""},
    PrepareStep{PrepareStage::DefineConstants, 60, "Preparing constants", "Failed to define the constants."},
    PrepareStep{PrepareStage::PrepareTriggers, 61, "Preparing triggers", "Failed to prepare triggers."},
    PrepareStep{PrepareStage::CompileScripts, 62, "Compiling scripts", "Failed to compile the scripts."},
    PrepareStep{PrepareStage::CompileTimeLineActions, 70, "Compiling time line actions",
                "Failed to compile the actions in the time lines."},
    PrepareStep{PrepareStage::CompileObjectActions, 72, "Compiling object actions",
                "Failed to compile the actions in the objects."},
    PrepareStep{PrepareStage::PrepareSounds, 80, "Preparing sounds", ""},
    PrepareStep{PrepareStage::PrepareGraphics, 90, "Preparing graphics", ""},
    PrepareStep{PrepareStage::MakeFontTextures, std::nullopt, "", ""},
    PrepareStep{PrepareStage::InstallInput, std::nullopt, "", ""},
    PrepareStep{PrepareStage::Ready, 100, "Ready", ""},
};

// The lambda is evaluated at compile time. Moving a step out of enum order makes the build fail.
static_assert(
    [] {
      for (std::size_t i = 0; i < kPrepareSteps.size(); ++i)
        if (static_cast<std::size_t>(kPrepareSteps[i].stage) != i) return false;
      return true;
    }(),
    "kPrepareSteps is indexed by PrepareStage");
// With the order check above, this means each stage appears exactly once.
static_assert(kPrepareSteps.size() == runtime::kPrepareStageCount);

}  // namespace tessaly::runner
