#pragma once
#include <memory>
#include <string>

#include "platform/Clipboard.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::functions {

// What the general function families keep per runtime.
struct GeneralState : runtime::SubsystemState {
  std::unique_ptr<platform::Clipboard> clipboard = std::make_unique<platform::MemoryClipboard>();
  // Set by set_application_title; the window code shows it as the taskbar text.
  std::string applicationTitle;
};

// Created on first use, so a runtime that is never given a platform clipboard still has one.
GeneralState& generalState(Runtime& rt);
// The runner hands over the platform's clipboard when there is a desktop to use.
void setClipboard(Runtime& rt, std::unique_ptr<platform::Clipboard> clipboard);

}  // namespace tessaly::functions
