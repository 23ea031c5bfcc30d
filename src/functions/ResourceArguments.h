#pragma once
#include <cstdint>
#include <string>

#include "functions/Arguments.h"
#include "platform/FileNames.h"

// Arguments as the resource functions take them: indices and sizes rounded to the nearest
// integer (halves to even), flags true from 0.5, file names through the one translation of game
// file names.
namespace tessaly::functions {

inline std::int64_t indexArg(const script::Call& call, int i) {
  return script::toInt64(realArg(call, i));
}
inline std::int32_t intArg(const script::Call& call, int i) {
  return script::toInt32(realArg(call, i));
}
inline bool flagArg(const script::Call& call, int i) {
  return script::isTrue(realArg(call, i));
}
inline std::string fileArg(const script::Call& call, int i) {
  return platform::translateFileName(textArg(call, i)).string();
}

}  // namespace tessaly::functions
