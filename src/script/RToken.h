#pragma once
#include <cstdint>
#include <vector>

#include "script/RValue.h"
#include "script/Tokens.h"

namespace tessaly::script {

// A node of the compiled tree. `id` is the operator code, function id or variable id;
// `instance` the constant instance of a kind-8 variable node.
struct RToken {
  RToken() = default;
  RToken(const RToken&) = default;
  RToken(RToken&&) = default;
  RToken& operator=(const RToken&) = default;
  RToken& operator=(RToken&&) = default;
  // Iterative, so that no tree is too deep to free.
  ~RToken();

  std::int32_t kind = NodeEmptyStatement;
  std::int32_t id = 0;
  std::int32_t instance = 0;
  RValue value;
  std::vector<RToken> children;
  std::int32_t position = 0;
};

}  // namespace tessaly::script
