#include <utility>

#include "script/Interpreter.h"
#include "script/LocalVariables.h"
#include "script/NodeFactories.h"
#include "script/Operators.h"
#include "script/Runtime.h"

namespace tessaly::script {

namespace {

class Constant final : public Expr {
 public:
  Constant(const RValue& value, std::int32_t position) : Expr(position), value_(value) {}
  bool eval(Frame&, RValue& out) const override {
    out = value_;
    return true;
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

class Unary final : public Expr {
 public:
  Unary(std::int32_t op, ExprPtr operand, std::int32_t position)
      : Expr(position), op_(op), operand_(std::move(operand)) {}
  bool eval(Frame& f, RValue& out) const override {
    if (!operand_->eval(f, out)) return false;
    if (const char* message = applyUnary(op_, out)) return f.fail(operand_->position, message) != kError;
    return true;
  }

 private:
  std::int32_t op_;
  ExprPtr operand_;
};

// The operator's rules with an error at the right operand's position.
bool applyOrFail(Frame& f, std::int32_t op, RValue& left, const RValue& right, const Expr& rightNode) {
  if (const char* message = applyBinary(op, left, right))
    return f.fail(rightNode.position, message) != kError;
  return true;
}

// Both operands are always evaluated, left first; two reals take the operator's quick path.
template <std::int32_t Op>
class Binary final : public Expr {
 public:
  Binary(ExprPtr left, ExprPtr right, std::int32_t position)
      : Expr(position), left_(std::move(left)), right_(std::move(right)) {}
  bool eval(Frame& f, RValue& out) const override {
    if (!left_->eval(f, out)) return false;
    RValue right;
    if (!right_->eval(f, right)) return false;
    if (out.kind == RValue::Real && right.kind == RValue::Real && realBinary(Op, out.real, right.real))
      return true;
    return applyOrFail(f, Op, out, right, *right_);
  }

 private:
  ExprPtr left_;
  ExprPtr right_;
};

// A binary operator whose right operand is a constant real: no temporary, no evaluation.
template <std::int32_t Op>
class BinaryConstant final : public Expr {
 public:
  BinaryConstant(ExprPtr left, ExprPtr right, std::int32_t position)
      : Expr(position), left_(std::move(left)), right_(std::move(right)), value_(right_->constant()->real) {}
  bool eval(Frame& f, RValue& out) const override {
    if (!left_->eval(f, out)) return false;
    if (out.kind == RValue::Real && realBinary(Op, out.real, value_)) return true;
    return applyOrFail(f, Op, out, *right_->constant(), *right_);
  }
  double constantReal() const { return value_; }

 private:
  ExprPtr left_;
  ExprPtr right_;
  double value_;
};

// Operators without a quick path (bitwise operators and shifts).
class BinaryGeneral final : public Expr {
 public:
  BinaryGeneral(std::int32_t op, ExprPtr left, ExprPtr right, std::int32_t position)
      : Expr(position), op_(op), left_(std::move(left)), right_(std::move(right)) {}
  bool eval(Frame& f, RValue& out) const override {
    if (!left_->eval(f, out)) return false;
    RValue right;
    if (!right_->eval(f, right)) return false;
    return applyOrFail(f, op_, out, right, *right_);
  }

 private:
  std::int32_t op_;
  ExprPtr left_;
  ExprPtr right_;
};

// The shapes of loop code (`i < n`, `t mod 3`, `i * k` on locals) read their local slots
// directly; anything else (a missing local, a string) takes the general node's way.
template <std::int32_t Op>
class LocalConstant final : public Expr {
 public:
  LocalConstant(ExprPtr left, ExprPtr right, std::int32_t position)
      : Expr(position), slot_(left->localSlot()), general_(std::move(left), std::move(right), position) {}
  bool eval(Frame& f, RValue& out) const override {
    if (const RValue* l = localReal(f, slot_)) {
      double value = l->real;
      if (realBinary(Op, value, general_.constantReal())) {
        out.setReal(value);
        return true;
      }
    }
    return general_.eval(f, out);
  }

 private:
  std::int32_t slot_;
  BinaryConstant<Op> general_;
};

template <std::int32_t Op>
class LocalLocal final : public Expr {
 public:
  LocalLocal(ExprPtr left, ExprPtr right, std::int32_t position)
      : Expr(position),
        leftSlot_(left->localSlot()),
        rightSlot_(right->localSlot()),
        general_(std::move(left), std::move(right), position) {}
  bool eval(Frame& f, RValue& out) const override {
    const RValue* l = localReal(f, leftSlot_);
    const RValue* r = l ? localReal(f, rightSlot_) : nullptr;
    if (r) {
      double value = l->real;
      if (realBinary(Op, value, r->real)) {
        out.setReal(value);
        return true;
      }
    }
    return general_.eval(f, out);
  }

 private:
  std::int32_t leftSlot_;
  std::int32_t rightSlot_;
  Binary<Op> general_;
};

template <std::int32_t Op>
ExprPtr binaryFor(ExprPtr left, ExprPtr right, std::int32_t position) {
  const RValue* constant = right->constant();
  const bool leftLocal = left->localSlot() >= 0;
  if (constant && constant->isReal()) {
    if (leftLocal) return std::make_unique<LocalConstant<Op>>(std::move(left), std::move(right), position);
    return std::make_unique<BinaryConstant<Op>>(std::move(left), std::move(right), position);
  }
  if (leftLocal && right->localSlot() >= 0)
    return std::make_unique<LocalLocal<Op>>(std::move(left), std::move(right), position);
  return std::make_unique<Binary<Op>>(std::move(left), std::move(right), position);
}

// Arguments are evaluated left to right into sixteen slots, those beyond the count real 0.
bool evaluateArguments(Frame& f, const std::vector<ExprPtr>& arguments, RValue* slots) {
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (!arguments[i]->eval(f, slots[i])) return false;
  ArgumentStack::zeroFrom(slots, static_cast<int>(arguments.size()));
  return true;
}

class BuiltinCall final : public Expr {
 public:
  BuiltinCall(std::int32_t function, std::vector<ExprPtr> arguments, std::int32_t position)
      : Expr(position), function_(function), arguments_(std::move(arguments)) {}
  bool eval(Frame& f, RValue& out) const override {
    const ArgumentFrame args(f.rt.argumentStack);
    if (!evaluateArguments(f, arguments_, args.values)) return false;
    RValue result;  // handlers get a real 0 to start from
    Call call{f.rt, f.access.self, f.access.other, static_cast<int>(arguments_.size()), args.values};
    f.rt.functions.at(function_).handler(call, result);
    out = std::move(result);
    return true;
  }

 private:
  std::int32_t function_;
  std::vector<ExprPtr> arguments_;
};

class ScriptCall final : public Expr {
 public:
  ScriptCall(std::int32_t script, std::vector<ExprPtr> arguments, std::int32_t position)
      : Expr(position), script_(script), arguments_(std::move(arguments)) {}
  bool eval(Frame& f, RValue& out) const override {
    const ArgumentFrame args(f.rt.argumentStack);
    if (!evaluateArguments(f, arguments_, args.values)) return false;
    return CallScript(f.rt, script_, f.access.self, f.access.other, out, args.values);
  }

 private:
  std::int32_t script_;
  std::vector<ExprPtr> arguments_;
};

}  // namespace

ExprPtr makeConstant(const RValue& value, std::int32_t position) {
  return std::make_unique<Constant>(value, position);
}

ExprPtr makeExpressionFailure(std::string_view message, std::int32_t position) {
  return std::make_unique<Failure>(message, position);
}

ExprPtr makeUnary(std::int32_t op, ExprPtr operand, std::int32_t position) {
  return std::make_unique<Unary>(op, std::move(operand), position);
}

ExprPtr makeBinary(std::int32_t op, ExprPtr left, ExprPtr right, std::int32_t position) {
  switch (op) {
    case TokPlus:
      return binaryFor<TokPlus>(std::move(left), std::move(right), position);
    case TokMinus:
      return binaryFor<TokMinus>(std::move(left), std::move(right), position);
    case TokTimes:
      return binaryFor<TokTimes>(std::move(left), std::move(right), position);
    case TokDivide:
      return binaryFor<TokDivide>(std::move(left), std::move(right), position);
    case TokDiv:
      return binaryFor<TokDiv>(std::move(left), std::move(right), position);
    case TokMod:
      return binaryFor<TokMod>(std::move(left), std::move(right), position);
    case TokLess:
      return binaryFor<TokLess>(std::move(left), std::move(right), position);
    case TokLessEqual:
      return binaryFor<TokLessEqual>(std::move(left), std::move(right), position);
    case TokGreater:
      return binaryFor<TokGreater>(std::move(left), std::move(right), position);
    case TokGreaterEqual:
      return binaryFor<TokGreaterEqual>(std::move(left), std::move(right), position);
    case TokAssign:
    case TokEqual:
      return binaryFor<TokEqual>(std::move(left), std::move(right), position);
    case TokNotEqual:
      return binaryFor<TokNotEqual>(std::move(left), std::move(right), position);
    case TokAnd:
      return binaryFor<TokAnd>(std::move(left), std::move(right), position);
    case TokOr:
      return binaryFor<TokOr>(std::move(left), std::move(right), position);
    case TokXor:
      return binaryFor<TokXor>(std::move(left), std::move(right), position);
    default:
      return std::make_unique<BinaryGeneral>(op, std::move(left), std::move(right), position);
  }
}

ExprPtr makeCall(std::int32_t function, std::vector<ExprPtr> arguments, std::int32_t position) {
  if (function >= kScriptFunctionBase)
    return std::make_unique<ScriptCall>(function - kScriptFunctionBase, std::move(arguments), position);
  return std::make_unique<BuiltinCall>(function, std::move(arguments), position);
}

}  // namespace tessaly::script
