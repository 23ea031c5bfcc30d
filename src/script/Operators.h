#pragma once
#include "script/RValue.h"

namespace tessaly::script {

// The operator rules shared by constant folding and execution. Each returns nullptr on success
// or the error message; on error the left operand is left as it was.
const char* applyUnary(std::int32_t op, RValue& operand);
const char* applyBinary(std::int32_t op, RValue& left, const RValue& right);

// d = L - R for reals or the byte comparison of strings; the comparison operators use it with
// a tolerance of 1e-13. Returns false for operands of different kinds.
bool compareValues(const RValue& left, const RValue& right, double& d);

}  // namespace tessaly::script
