/*
 * Keeps the general function families' state on the Runtime, creating it on first use and letting
 * the runner replace the clipboard.
 */
#include "functions/GeneralState.h"

#include "runtime/Runtime.h"

namespace tessaly::functions {

GeneralState& generalState(Runtime& rt) {
  if (!rt.general) rt.general = std::make_unique<GeneralState>();
  return *rt.general;
}

void setClipboard(Runtime& rt, std::unique_ptr<platform::Clipboard> clipboard) {
  generalState(rt).clipboard = std::move(clipboard);
}

}  // namespace tessaly::functions
