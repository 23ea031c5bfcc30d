#pragma once
// Game records for the world benchmarks.
#include <string>

#include "format/GameFile.h"
#include "world/CObject.h"

namespace tessaly::bench {

// A code action running `code`, as the editor stores one.
inline format::ActionRecord codeAction(const std::string& code) {
  format::ActionRecord action;
  action.kind = world::act_code;
  action.executionType = world::exe_code;
  action.argumentCount = 1;
  action.argumentKinds = {1};
  action.argumentTexts = {code};
  return action;
}

}  // namespace tessaly::bench
