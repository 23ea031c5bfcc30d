#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "script/Nodes.h"

namespace tessaly::script {

// Expressions.
ExprPtr makeConstant(const RValue& value, std::int32_t position);
ExprPtr makeUnary(std::int32_t op, ExprPtr operand, std::int32_t position);
ExprPtr makeBinary(std::int32_t op, ExprPtr left, ExprPtr right, std::int32_t position);
// `function` is a registry id or kScriptFunctionBase + a script index.
ExprPtr makeCall(std::int32_t function, std::vector<ExprPtr> arguments, std::int32_t position);
// An expression that reports `message` at its position when evaluated.
ExprPtr makeExpressionFailure(std::string_view message, std::int32_t position);

// Where a variable node points: a constant instance reference, or an expression giving it, and
// up to two array indices.
struct VariableSite {
  std::int32_t id = 0;
  std::int32_t position = 0;
  std::int32_t reference = 0;  // when `instance` is null
  std::int32_t slot = -1;      // the local slot when the reference is the constant `local`
  std::int32_t argument = -1;  // the argument slot when the variable is one of `argument0` ... `argument15`
  ExprPtr instance;
  std::vector<ExprPtr> indices;
};
ExprPtr makeVariableRead(VariableSite site);
// `op` is the assignment token (plain or compound).
StmtPtr makeAssignment(std::int32_t op, VariableSite target, ExprPtr value, std::int32_t position);

// Statements.
StmtPtr makeExpressionStatement(ExprPtr expression);
StmtPtr makeBlock(std::vector<StmtPtr> statements);
StmtPtr makeIf(ExprPtr condition, StmtPtr then, StmtPtr otherwise);  // otherwise may be null
StmtPtr makeWhile(ExprPtr condition, StmtPtr body);
StmtPtr makeDo(StmtPtr body, ExprPtr condition);
StmtPtr makeFor(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body);
// A `for` whose condition compares a `var` local with a constant real or another local (<, <=, >,
// >=, !=) and whose step adds a constant real to that local: `for (i = 0; i < n; i += 1)`. The
// general condition and step still serve whenever the locals hold no reals.
struct Counter {
  std::int32_t slot = -1;       // the local counted
  std::int32_t op = 0;          // the comparison
  std::int32_t limitSlot = -1;  // the local compared with, or -1 for `limit`
  double limit = 0;
  double step = 0;  // added each time round
};
StmtPtr makeCountedFor(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body, const Counter& counter);
StmtPtr makeRepeat(ExprPtr count, StmtPtr body);
StmtPtr makeWith(ExprPtr target, StmtPtr body);
StmtPtr makeResultCode(int code);  // exit, break, continue, and the nothing of `var`
StmtPtr makeReturn(ExprPtr value);
StmtPtr makeGlobalvar(std::vector<std::int32_t> ids);
StmtPtr makeStatementFailure(std::string_view message, std::int32_t position);

// A label of a switch body: `value` is null for `default`; `next` is the index of the first body
// statement after the label.
struct SwitchLabel {
  ExprPtr value;
  std::size_t next = 0;
};
StmtPtr makeSwitch(ExprPtr value, std::vector<SwitchLabel> labels, std::vector<StmtPtr> body);

}  // namespace tessaly::script
