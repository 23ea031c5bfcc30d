#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "script/Interpreter.h"
#include "script/RValue.h"
#include "script/Routing.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

class CCode;
class VariableNames;
struct RToken;

// Everything one execution of one piece of code works with: its instances, its locals (created
// on the first write to one) and the code that error positions point into.
struct Frame {
  Frame(Runtime& rt, const CCode& code, std::span<const std::int32_t> localIds, world::CInstance* self,
        world::CInstance* other)
      : rt(rt), code(code), access{self, other, nullptr, localIds} {}
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame() { delete access.locals; }

  // Records the error at `position` of the code; always gives the error result code.
  int fail(std::int32_t position, std::string_view message);

  Runtime& rt;
  const CCode& code;
  AccessContext access;
  // A value that is not a real, handed from Expr::evalReal to its caller, which takes it at once.
  RValue spill;
};

// What Expr::evalReal gives: an error, a real, or a value of another kind left in Frame::spill.
enum class Eval : std::uint8_t { Error, Real, Other };

// A local slot holding a real, or nullptr (not written yet, or a string).
inline const RValue* localReal(const Frame& f, std::int32_t slot) {
  if (!f.access.locals) return nullptr;
  const RValue* v = f.access.locals->FindSlot(static_cast<std::size_t>(slot), 0);
  return v && v->kind == RValue::Real ? v : nullptr;
}

// The executable form of the compiled tree: every node knows at construction what it is (which
// operator, where its variable lives, which function it calls), so running it decides nothing
// that compiling could have decided.
class Expr {
 public:
  explicit Expr(std::int32_t position) : position(position) {}
  virtual ~Expr() = default;
  // Writes the value into `out`; false after an error.
  virtual bool eval(Frame& f, RValue& out) const = 0;
  // The same value without boxing when it is a real, which it nearly always is where numbers are
  // expected: conditions, operands, indices, counters.
  virtual Eval evalReal(Frame& f, double& out) const;
  // The constant this expression always gives, or nullptr.
  virtual const RValue* constant() const { return nullptr; }
  // The local slot this expression reads as a plain variable, or -1.
  virtual std::int32_t localSlot() const { return -1; }

  const std::int32_t position;
};
using ExprPtr = std::unique_ptr<Expr>;

// Hands a value to the caller of evalReal.
inline Eval handUp(Frame& f, RValue&& value, double& out) {
  if (value.kind == RValue::Real) {
    out = value.real;
    return Eval::Real;
  }
  f.spill = std::move(value);
  return Eval::Other;
}

// Hands a copy of a value that is not a real to the caller of evalReal.
Eval spill(Frame& f, const RValue& value);

// A condition, count, index or reference that must be a real; false after an error, with `message`
// at the expression's position when the value is of another kind.
bool notReal(Frame& f, const Expr& expr, Eval outcome, std::string_view message);
inline bool realOrFail(Frame& f, const Expr& expr, double& value, std::string_view message) {
  const Eval outcome = expr.evalReal(f, value);
  return outcome == Eval::Real || notReal(f, expr, outcome, message);
}

// An expression whose natural result is a real: eval boxes what evalReal gives.
template <class Derived>
class RealExpr : public Expr {
 public:
  using Expr::Expr;
  bool eval(Frame& f, RValue& out) const final {
    double value;
    switch (static_cast<const Derived*>(this)->Derived::evalReal(f, value)) {
      case Eval::Real:
        out.setReal(value);
        return true;
      case Eval::Other:
        out = std::move(f.spill);
        return true;
      default:
        return false;
    }
  }
};

// What a loop does after its body gave `code`: go on (0, continue) or end with the returned code.
inline bool loopEnds(int code, int& outcome) {
  if (code == kNormal || code == kContinue) return false;
  outcome = code == kBreak ? kNormal : code;
  return true;
}

class Stmt {
 public:
  virtual ~Stmt() = default;
  // One of the statement result codes of Interpreter.h.
  virtual int run(Frame& f, RValue& result) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

// A compiled piece of code ready to run: an expression or a program, and the variable ids of
// its local slots.
struct Executable {
  ExprPtr expression;
  StmtPtr program;
  std::vector<std::int32_t> localIds;
};

// Builds the executable form of a tree that passed the compiler's passes.
std::unique_ptr<Executable> lower(const RToken& root, bool isExpression, const VariableNames& names);

}  // namespace tessaly::script
