/*
 * Builds the executable nodes of the unary and binary operators. makeBinary picks, per operator
 * token, a Binary template made for the shapes of its two operands (a local, a real constant or
 * any expression), so that two reals are combined by realBinary without boxing. Anything else
 * falls back to applyGeneral with full values. Errors are recorded through Frame::fail, and
 * results that are not reals go up through Frame::spill by way of handUp.
 */
#include <utility>

#include "script/Interpreter.h"
#include "script/NodeFactories.h"
#include "script/Operators.h"

namespace tessaly::script {

namespace {

// The operand shapes a binary node is made for. Each gives its value as a real the quickest way
// its shape allows; anything unusual (a missing local, a string) goes through its expression, which
// reports the error or hands the value up.
struct AnyOperand {
  // Takes whatever the expression's own evalReal gives.
  explicit AnyOperand(ExprPtr e) : expr(std::move(e)) {}
  Eval get(Frame& f, double& v) const { return expr->evalReal(f, v); }
  ExprPtr expr;
};

struct LocalOperand {
  // The slot is read from the expression once, at construction; the expression must be a plain
  // local read.
  explicit LocalOperand(ExprPtr e) : expr(std::move(e)), slot(expr->localSlot()) {}
  Eval get(Frame& f, double& v) const {
    // A local holding a real is read straight from the frame; an unwritten or string local goes
    // through the expression, which reports it or hands it up.
    if (const RValue* local = localReal(f, slot)) {
      v = local->real;
      return Eval::Real;
    }
    return expr->evalReal(f, v);
  }
  ExprPtr expr;
  std::int32_t slot;
};

struct ConstantOperand {
  // The expression must be a real constant; its value is taken once, and the node is kept for its
  // position and for leftNotReal's evaluation.
  explicit ConstantOperand(ExprPtr e) : expr(std::move(e)), value(expr->constant()->real) {}
  Eval get(Frame&, double& v) const {
    v = value;
    return Eval::Real;
  }
  ExprPtr expr;
  double value;
};

// The operator's full rules, with an error at the right operand's position.
[[gnu::noinline]] Eval applyGeneral(Frame& f, std::int32_t op, RValue left, const RValue& right, const Expr& rightNode,
                                    double& out) {
  // applyBinary leaves the result in left; a message is reported at the right operand's position.
  if (const char* message = applyBinary(op, left, right)) {
    f.fail(rightNode.position, message);
    return Eval::Error;
  }
  return handUp(f, std::move(left), out);
}

// Both operands are always evaluated, left first; two reals take the quick path.
template <std::int32_t Op, class L, class R>
class Binary final : public RealExpr<Binary<Op, L, R>> {
 public:
  Binary(ExprPtr left, ExprPtr right, std::int32_t position)
      : RealExpr<Binary>(position), left_(std::move(left)), right_(std::move(right)) {}

  Eval evalReal(Frame& f, double& out) const override {
    double l, r;
    const Eval a = left_.get(f, l);
    // Other means the left value waits in f.spill; an error stops before the right operand is
    // evaluated.
    if (a != Eval::Real) [[unlikely]]
      return a == Eval::Error ? a : leftNotReal(f, out);
    const Eval b = right_.get(f, r);
    if (b != Eval::Real) [[unlikely]]
      return b == Eval::Error ? b : rightNotReal(f, l, out);
    // realBinary leaves its result in l when it succeeds; when it does not, the two reals go
    // through the operator's full rules.
    if (realBinary(Op, l, r)) [[likely]] {
      out = l;
      return Eval::Real;
    }
    return applyGeneral(f, Op, RValue(l), RValue(r), *right_.expr, out);
  }

 private:
  [[gnu::noinline]] Eval leftNotReal(Frame& f, double& out) const {
    // The spilled left value is taken before the right operand runs, since that evaluation may
    // spill again.
    RValue left = std::move(f.spill);
    RValue right;
    // The right operand is evaluated boxed, as the general rules take full values.
    if (!right_.expr->eval(f, right)) return Eval::Error;
    return applyGeneral(f, Op, std::move(left), right, *right_.expr, out);
  }
  [[gnu::noinline]] Eval rightNotReal(Frame& f, double l, double& out) const {
    // The right operand was already evaluated by get, and its value waits in f.spill.
    const RValue right = std::move(f.spill);
    return applyGeneral(f, Op, RValue(l), right, *right_.expr, out);
  }

  L left_;
  R right_;
};

template <std::int32_t Op, class L, class R>
ExprPtr makeShaped(ExprPtr left, ExprPtr right, std::int32_t position) {
  return std::make_unique<Binary<Op, L, R>>(std::move(left), std::move(right), position);
}

template <std::int32_t Op, class L>
ExprPtr withRightShape(ExprPtr left, ExprPtr right, std::int32_t position) {
  // Right shapes are tried in order: a real constant, then a local, then any expression.
  const RValue* constant = right->constant();
  if (constant && constant->isReal()) return makeShaped<Op, L, ConstantOperand>(std::move(left), std::move(right), position);
  if (right->localSlot() >= 0) return makeShaped<Op, L, LocalOperand>(std::move(left), std::move(right), position);
  return makeShaped<Op, L, AnyOperand>(std::move(left), std::move(right), position);
}

template <std::int32_t Op>
ExprPtr binaryFor(ExprPtr left, ExprPtr right, std::int32_t position) {
  // A local on the left leaves the right's shape to withRightShape.
  if (left->localSlot() >= 0) return withRightShape<Op, LocalOperand>(std::move(left), std::move(right), position);
  const RValue* constant = left->constant();
  // Two constants were folded by the compiler; a real constant on the left meets a variable.
  if (constant && constant->isReal() && !right->constant())
    return right->localSlot() >= 0
               ? makeShaped<Op, ConstantOperand, LocalOperand>(std::move(left), std::move(right), position)
               : makeShaped<Op, ConstantOperand, AnyOperand>(std::move(left), std::move(right), position);
  // Every other pairing treats the left as any expression.
  return withRightShape<Op, AnyOperand>(std::move(left), std::move(right), position);
}

template <std::int32_t Op>
class Unary final : public RealExpr<Unary<Op>> {
 public:
  Unary(ExprPtr operand, std::int32_t position) : RealExpr<Unary>(position), operand_(std::move(operand)) {}
  // TokPlus leaves the real unchanged. TokNot gives 1 below 0.5 and 0 otherwise: 0.3 gives 1, 0.7
  // gives 0. TokBitNot negates the bits of toInt64's integer: 5 gives -6.
  Eval evalReal(Frame& f, double& out) const override {
    const Eval e = operand_->evalReal(f, out);
    if (e == Eval::Real) [[likely]] {
      if constexpr (Op == TokNot) out = out < 0.5 ? 1 : 0;
      if constexpr (Op == TokMinus) out = -out;
      if constexpr (Op == TokBitNot) out = static_cast<double>(~toInt64(out));
      return e;
    }
    // Every unary operator here rejects a value that is not a real: the spilled value is let go
    // and the error is put at the operand's position.
    if (e == Eval::Other) {
      f.spill = RValue();
      f.fail(operand_->position, "Wrong type of arguments to unary operator.");
    }
    return Eval::Error;
  }

 private:
  ExprPtr operand_;
};

}  // namespace

// An unknown token builds a node that reports the internal error when it runs.
ExprPtr makeUnary(std::int32_t op, ExprPtr operand, std::int32_t position) {
  switch (op) {
    case TokNot:
      return std::make_unique<Unary<TokNot>>(std::move(operand), position);
    case TokMinus:
      return std::make_unique<Unary<TokMinus>>(std::move(operand), position);
    case TokPlus:
      return std::make_unique<Unary<TokPlus>>(std::move(operand), position);
    case TokBitNot:
      return std::make_unique<Unary<TokBitNot>>(std::move(operand), position);
    default:
      return makeExpressionFailure("Internal error: unknown unary operator.", position);
  }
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
    // TokAssign compares like TokEqual, so `=` inside an expression tests equality.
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
    // Bitwise operators and shifts are rare in loops: one shape does.
    case TokBitOr:
      return makeShaped<TokBitOr, AnyOperand, AnyOperand>(std::move(left), std::move(right), position);
    case TokBitAnd:
      return makeShaped<TokBitAnd, AnyOperand, AnyOperand>(std::move(left), std::move(right), position);
    case TokBitXor:
      return makeShaped<TokBitXor, AnyOperand, AnyOperand>(std::move(left), std::move(right), position);
    case TokShiftLeft:
      return makeShaped<TokShiftLeft, AnyOperand, AnyOperand>(std::move(left), std::move(right), position);
    case TokShiftRight:
      return makeShaped<TokShiftRight, AnyOperand, AnyOperand>(std::move(left), std::move(right), position);
    default:
      // The error is placed at the right operand's position.
      return makeExpressionFailure("Internal error: unknown binary operator.", right->position);
  }
}

}  // namespace tessaly::script
