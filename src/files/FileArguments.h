#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "files/Files.h"
#include "script/Arguments.h"
#include "platform/FileNames.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::files {

using script::Call;
using script::RValue;

inline Files& filesOf(Call& call) {
  return files(call.rt);
}
inline bool secureMode(Call& call) {
  return world::world(call.rt).secureMode;
}
inline void report(Call& call, const std::string& message) {
  script::ReportActionError(call.rt, message, false);
}
inline std::filesystem::path pathArg(const Call& call, int i) {
  return platform::translateFileName(textArg(call, i));
}
inline void setText(RValue& result, std::string_view text) {
  result.setString(script::RString(text));
}

// Secure mode refuses a name that reaches outside the game's folder; true when refused (reported).
inline bool refusedOutside(Call& call, std::string_view name, const std::string& message) {
  if (!secureMode(call) || !platform::namesAFolder(name)) return false;
  report(call, message);
  return true;
}

// The families of the file subsystem, in the order that fixes their function ids.
std::span<const script::FunctionSpec> binaryFileFunctions();
std::span<const script::FunctionSpec> textFileFunctions();
std::span<const script::FunctionSpec> fileSystemFunctions();
std::span<const script::FunctionSpec> fileNameFunctions();
std::span<const script::FunctionSpec> includedFileFunctions();
std::span<const script::FunctionSpec> programFunctions();
std::span<const script::FunctionSpec> registryFunctions();
std::span<const script::FunctionSpec> iniFunctions();

}  // namespace tessaly::files
