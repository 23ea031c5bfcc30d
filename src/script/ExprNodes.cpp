/*
 * Builds the constant, failure and call nodes of the expression tree, plus the helpers for the
 * real-valued path. eval writes an RValue and returns false when the code must stop. evalReal
 * gives a double when the value is real. Otherwise it leaves the value in the frame's spill as
 * Eval::Other, which notReal can turn into an error.
 */
#include <utility>

#include "script/Interpreter.h"
#include "script/LocalVariables.h"
#include "script/NodeFactories.h"
#include "script/Runtime.h"

namespace tessaly::script {

namespace {

// A literal value. evalReal returns a real literal without building an RValue, and constant()
// exposes the stored value.
class Constant final : public Expr {
 public:
  Constant(const RValue& value, std::int32_t position) : Expr(position), value_(value) {}
  bool eval(Frame&, RValue& out) const override {
    out = value_;
    return true;
  }
  Eval evalReal(Frame& f, double& out) const override {
    if (value_.isReal()) {
      out = value_.real;
      return Eval::Real;
    }
    return spill(f, value_);
  }
  const RValue* constant() const override { return &value_; }

 private:
  RValue value_;
};

class Failure final : public Expr {
 public:
  Failure(std::string_view message, std::int32_t position) : Expr(position), message_(message) {}
  bool eval(Frame& f, RValue&) const override { return f.fail(position, message_) != kError; }

 private:
  std::string message_;
};

// Arguments are evaluated left to right into sixteen slots, those beyond the count real 0.
bool evaluateArguments(Frame& f, const std::vector<ExprPtr>& arguments, ArgumentSlots& slots) {
  const auto count = static_cast<int>(arguments.size());
  if (slots.used < count) slots.used = count;  // the slots are written from here on, even if one fails
  for (int i = 0; i < count; ++i)
    if (!arguments[static_cast<std::size_t>(i)]->eval(f, slots.values[static_cast<std::size_t>(i)])) return false;
  slots.clearFrom(count);
  return true;
}

class BuiltinCall final : public Expr {
 public:
  BuiltinCall(std::int32_t function, std::vector<ExprPtr> arguments, std::int32_t position)
      : Expr(position), function_(function), arguments_(std::move(arguments)) {}
  bool eval(Frame& f, RValue& out) const override {
    RValue result;
    // The value is built in a local and moved into out only on success, so a failed call leaves
    // out untouched.
    if (!call(f, result)) return false;
    out = std::move(result);
    return true;
  }
  Eval evalReal(Frame& f, double& out) const override {
    RValue result;
    if (!call(f, result)) return Eval::Error;
    return handUp(f, std::move(result), out);
  }

 private:
  // `result` arrives as real 0, as handlers expect.
  bool call(Frame& f, RValue& result) const {
    // The frame lives until the handler returns, so the args pointer placed in Call stays valid
    // for the whole call.
    const ArgumentFrame args(f.rt.argumentStack);
    if (!evaluateArguments(f, arguments_, args.slots)) return false;
    Call call{f.rt, f.access.self, f.access.other, static_cast<int>(arguments_.size()), args.slots.values.data()};
    // Only argument errors fail this node; whatever the handler does, call returns true.
    f.rt.functions.at(function_).handler(call, result);
    return true;
  }

  std::int32_t function_;
  std::vector<ExprPtr> arguments_;
};

class ScriptCall final : public Expr {
 public:
  ScriptCall(std::int32_t script, std::vector<ExprPtr> arguments, std::int32_t position)
      : Expr(position), script_(script), arguments_(std::move(arguments)) {}
  bool eval(Frame& f, RValue& out) const override {
    const ArgumentFrame args(f.rt.argumentStack);
    if (!evaluateArguments(f, arguments_, args.slots)) return false;
    // CallScript's return value decides success and writes the script's result straight into out.
    return CallScript(f.rt, script_, f.access.self, f.access.other, out, args.slots);
  }
  Eval evalReal(Frame& f, double& out) const override {
    RValue result;
    if (!eval(f, result)) return Eval::Error;
    return handUp(f, std::move(result), out);
  }

 private:
  std::int32_t script_;
  std::vector<ExprPtr> arguments_;
};

}  // namespace

// By default the node is fully evaluated, and handUp then decides how the value reaches out.
Eval Expr::evalReal(Frame& f, double& out) const {
  RValue value;
  if (!eval(f, value)) return Eval::Error;
  return handUp(f, std::move(value), out);
}

Eval spill(Frame& f, const RValue& value) {
  f.spill = value;
  return Eval::Other;
}

// An Error outcome was already reported and only passes on as failure. Otherwise the spilled value
// is dropped and the message is reported at the node's position.
bool notReal(Frame& f, const Expr& expr, Eval outcome, std::string_view message) {
  if (outcome == Eval::Error) return false;
  f.spill = RValue();
  return f.fail(expr.position, message) != kError;
}

ExprPtr makeConstant(const RValue& value, std::int32_t position) {
  return std::make_unique<Constant>(value, position);
}

ExprPtr makeExpressionFailure(std::string_view message, std::int32_t position) {
  return std::make_unique<Failure>(message, position);
}

// Ids from kScriptFunctionBase up are scripts, numbered from zero once the base is subtracted:
// 100003 calls script 3. Lower ids are registry positions.
ExprPtr makeCall(std::int32_t function, std::vector<ExprPtr> arguments, std::int32_t position) {
  if (function >= kScriptFunctionBase)
    return std::make_unique<ScriptCall>(function - kScriptFunctionBase, std::move(arguments), position);
  return std::make_unique<BuiltinCall>(function, std::move(arguments), position);
}

}  // namespace tessaly::script
