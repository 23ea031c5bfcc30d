/*
 * Implements the loop statements as nodes run against a frame: while, do-until, for, a counted for
 * and repeat. Each loop turns its condition into a real through realOrFail, which fails with that
 * loop's message. Each body outcome goes to loopEnds, and the loop returns the outcome it yields
 * when it reports an end. The counted for is a template over the comparison and whether the limit
 * is a local, and makeCountedFor picks the instantiation.
 */
#include <utility>

#include "script/Interpreter.h"
#include "script/LocalVariables.h"
#include "script/NodeFactories.h"
#include "script/Operators.h"

namespace tessaly::script {

namespace {

class While final : public Stmt {
 public:
  While(ExprPtr condition, StmtPtr body) : condition_(std::move(condition)), body_(std::move(body)) {}
  int run(Frame& f, RValue& result) const override {
    for (int outcome;;) {
      double condition = 0;
      if (!realOrFail(f, *condition_, condition, "Boolean expression expected")) return kError;
      // The condition is tested before each pass, so a first test that is false runs the body zero
      // times.
      if (!isTrue(condition)) return kNormal;
      if (loopEnds(body_->run(f, result), outcome)) return outcome;
    }
  }

 private:
  ExprPtr condition_;
  StmtPtr body_;
};

class Do final : public Stmt {
 public:
  Do(StmtPtr body, ExprPtr condition) : body_(std::move(body)), condition_(std::move(condition)) {}
  int run(Frame& f, RValue& result) const override {
    for (int outcome;;) {
      if (loopEnds(body_->run(f, result), outcome)) return outcome;
      double condition = 0;
      if (!realOrFail(f, *condition_, condition, "Boolean expression expected")) return kError;
      // Unlike while, this loop ends when the condition becomes true, and the body always runs at
      // least once.
      if (isTrue(condition)) return kNormal;
    }
  }

 private:
  StmtPtr body_;
  ExprPtr condition_;
};

// Init and step write into a scratch slot, not the code's result.
class For final : public Stmt {
 public:
  For(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body)
      : init_(std::move(init)),
        condition_(std::move(condition)),
        step_(std::move(step)),
        body_(std::move(body)) {}
  int run(Frame& f, RValue& result) const override {
    RValue scratch;
    int last = init_->run(f, scratch);
    // Keeps going while init and then each step finish normally; a step that returns any other
    // code, such as an error or exit, ends the loop and becomes its result.
    for (int outcome; last == kNormal; last = step_->run(f, scratch)) {
      double condition = 0;
      if (!realOrFail(f, *condition_, condition, "Expression expected")) return kError;
      if (!isTrue(condition)) return kNormal;
      if (loopEnds(body_->run(f, result), outcome)) return outcome;
    }
    return last;
  }

 private:
  StmtPtr init_;
  ExprPtr condition_;
  StmtPtr step_;
  StmtPtr body_;
};

// A `for` that counts a local: the test and the step work on the local's slot directly while it
// holds a real, and fall back on the general condition and step nodes otherwise (a missing
// local, a string), which give the errors.
template <std::int32_t Op, bool LocalLimit>
class CountedFor final : public Stmt {
 public:
  CountedFor(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body, const Counter& counter)
      : init_(std::move(init)),
        condition_(std::move(condition)),
        step_(std::move(step)),
        body_(std::move(body)),
        counter_(counter) {}

  int run(Frame& f, RValue& result) const override {
    RValue scratch;
    int last = init_->run(f, scratch);
    for (int outcome; last == kNormal; last = advance(f, scratch)) {
      double condition;
      if (!test(f, condition)) return kError;
      if (!isTrue(condition)) return kNormal;
      if (loopEnds(body_->run(f, result), outcome)) return outcome;
    }
    return last;
  }

 private:
  // The condition's value; false after an error.
  bool test(Frame& f, double& value) const {
    // Fast path: compares the counter's real against the constant or local limit with realBinary
    // and skips the condition node; e.g. `i < 10` with i holding 3 compares 3 with 10.
    if (const RValue* i = localReal(f, counter_.slot)) {
      if constexpr (LocalLimit) {
        if (const RValue* limit = localReal(f, counter_.limitSlot)) {
          value = i->real;
          realBinary(Op, value, limit->real);
          return true;
        }
      } else {
        value = i->real;
        realBinary(Op, value, counter_.limit);
        return true;
      }
    }
    // When the counter or the local limit is not a real (unset, a string), the full condition node
    // runs and reports any error.
    return realOrFail(f, *condition_, value, "Expression expected");
  }

  int advance(Frame& f, RValue& scratch) const {
    if (f.access.locals)
      if (RValue* i = f.access.locals->FindSlot(static_cast<std::size_t>(counter_.slot), 0);
          i && i->kind == RValue::Real) {
        i->real += counter_.step;
        return kNormal;
      }
    // Any other case runs the general step node, so its errors and conversions apply.
    return step_->run(f, scratch);
  }

  StmtPtr init_;
  ExprPtr condition_;
  StmtPtr step_;
  StmtPtr body_;
  Counter counter_;
};

template <std::int32_t Op>
StmtPtr countedFor(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body, const Counter& counter) {
  // A non-negative limit slot means the limit is a local read on each test; otherwise the constant
  // limit is used.
  if (counter.limitSlot >= 0)
    return std::make_unique<CountedFor<Op, true>>(std::move(init), std::move(condition), std::move(step),
                                                  std::move(body), counter);
  return std::make_unique<CountedFor<Op, false>>(std::move(init), std::move(condition), std::move(step),
                                                 std::move(body), counter);
}

class Repeat final : public Stmt {
 public:
  Repeat(ExprPtr count, StmtPtr body) : count_(std::move(count)), body_(std::move(body)) {}
  int run(Frame& f, RValue& result) const override {
    double count = 0;
    if (!realOrFail(f, *count_, count, "Repeat count must be a number")) return kError;
    int outcome;
    // The count is read and converted once before the loop, so the body cannot change it; a count
    // of zero or less skips the body.
    for (std::int32_t i = 0, times = toInt32(count); i < times; ++i)
      if (loopEnds(body_->run(f, result), outcome)) return outcome;
    return kNormal;
  }

 private:
  ExprPtr count_;
  StmtPtr body_;
};

}  // namespace

StmtPtr makeWhile(ExprPtr condition, StmtPtr body) {
  return std::make_unique<While>(std::move(condition), std::move(body));
}
StmtPtr makeDo(StmtPtr body, ExprPtr condition) {
  return std::make_unique<Do>(std::move(body), std::move(condition));
}
StmtPtr makeFor(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body) {
  return std::make_unique<For>(std::move(init), std::move(condition), std::move(step), std::move(body));
}
StmtPtr makeRepeat(ExprPtr count, StmtPtr body) {
  return std::make_unique<Repeat>(std::move(count), std::move(body));
}

// Each comparison gets its own instantiation, so realBinary's operator is fixed at compile time;
// any other operator builds a plain For.
StmtPtr makeCountedFor(StmtPtr init, ExprPtr condition, StmtPtr step, StmtPtr body, const Counter& counter) {
  switch (counter.op) {
    case TokLess:
      return countedFor<TokLess>(std::move(init), std::move(condition), std::move(step), std::move(body), counter);
    case TokLessEqual:
      return countedFor<TokLessEqual>(std::move(init), std::move(condition), std::move(step), std::move(body),
                                      counter);
    case TokGreater:
      return countedFor<TokGreater>(std::move(init), std::move(condition), std::move(step), std::move(body), counter);
    case TokGreaterEqual:
      return countedFor<TokGreaterEqual>(std::move(init), std::move(condition), std::move(step), std::move(body),
                                         counter);
    case TokNotEqual:
      return countedFor<TokNotEqual>(std::move(init), std::move(condition), std::move(step), std::move(body),
                                     counter);
    default:
      return makeFor(std::move(init), std::move(condition), std::move(step), std::move(body));
  }
}

}  // namespace tessaly::script
