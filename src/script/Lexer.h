#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "script/Tokens.h"

namespace tessaly::script {

struct RToken1 {
  std::int32_t kind = TokEnd;
  std::string text;
  std::int32_t position = 0;  // 1-based index of the first character
};

// Pass 1: cuts the text into tokens, ending with TokEnd. On an unknown symbol the list ends with
// that TokUnknown token (the caller reports "Unexpected symbol." at its position).
std::vector<RToken1> lex(std::string_view text);

}  // namespace tessaly::script
