#include <utility>
#include <vector>

#include "script/Interpreter.h"
#include "script/NodeFactories.h"
#include "script/Operators.h"
#include "script/Runtime.h"

namespace tessaly::script {

namespace {

// Where a variable lives, decided when the code is compiled wherever its reference is a
// constant: locals, globals, the user variables of self (implicit ones unless declared global),
// an argument slot, another built-in of self, or anywhere (a reference computed at run time,
// `other`, objects, ids).
enum class Where { Local, Global, Implicit, Self, Argument, Builtin, Anywhere };

Where whereOf(const VariableSite& site) {
  if (site.instance) return Where::Anywhere;
  switch (site.reference) {
    case kLocal:
      return Where::Local;
    case kGlobal:
      return Where::Global;
    case kImplicitInstance:
    case kSelf:
      if (site.id < kBuiltinRoutingBound) return site.argument >= 0 ? Where::Argument : Where::Builtin;
      return site.reference == kSelf ? Where::Self : Where::Implicit;
    default:
      return Where::Anywhere;
  }
}

// The list a variable lives in when it lives in one; nullptr for locals, built-ins and references
// that need the general routing.
template <Where W>
CVariableList* listOf(Frame& f, std::int32_t id, std::int32_t reference) {
  Runtime& rt = f.rt;
  world::CInstance* const self = f.access.self;
  if constexpr (W == Where::Global) {
    return &rt.globals.list();
  } else if constexpr (W == Where::Implicit) {
    if (rt.globals.IsDeclaredGlobal(id)) return &rt.globals.list();
    return self ? &self->variables : nullptr;
  } else if constexpr (W == Where::Self) {
    return self ? &self->variables : nullptr;
  } else if constexpr (W == Where::Anywhere) {
    switch (reference) {
      case kGlobal:
        return listOf<Where::Global>(f, id, reference);
      case kImplicitInstance:
        return id >= kBuiltinRoutingBound ? listOf<Where::Implicit>(f, id, reference) : nullptr;
      case kSelf:
        return id >= kBuiltinRoutingBound ? listOf<Where::Self>(f, id, reference) : nullptr;
      default:
        return nullptr;
    }
  } else {
    return nullptr;
  }
}

// The part of a variable node shared by reads and assignments.
class Variable {
 public:
  explicit Variable(VariableSite site)
      : site_(std::move(site)), computed_(site_.instance || !site_.indices.empty()) {
    for (const ExprPtr& index : site_.indices) indexSlots_.push_back(index->localSlot());
  }

  // The reference and combined index; false after an error.
  bool locate(Frame& f, std::int32_t& reference, std::int32_t& index) const {
    reference = site_.reference;
    index = 0;
    return !computed_ || locateComputed(f, reference, index);
  }

  [[gnu::noinline]] bool locateComputed(Frame& f, std::int32_t& reference, std::int32_t& index) const {
    if (site_.instance) {
      double real;
      if (!realOrFail(f, *site_.instance, real, "Wrong type of variable index")) return false;
      reference = toInt32(real);
    }
    for (std::size_t k = 0; k < site_.indices.size(); ++k) {
      const Expr& expr = *site_.indices[k];
      double real;
      if (const RValue* local = indexSlots_[k] >= 0 ? localReal(f, indexSlots_[k]) : nullptr)
        real = local->real;  // the usual `a[i]` of a loop
      else if (!realOrFail(f, expr, real, "Wrong type of array index"))
        return false;
      const std::int64_t value = toInt64(real);
      if (value < 0) return f.fail(expr.position, "Negative array index") != kError;
      if (value >= kArrayRowSize) return f.fail(expr.position, "Array index >= 32000") != kError;
      index = k == 0 ? static_cast<std::int32_t>(value)
                     : index * kArrayRowSize + static_cast<std::int32_t>(value);
    }
    return true;
  }

  // Whether the reference or an index is computed at run time; otherwise the reference is the
  // constant one and the index 0.
  bool computed() const { return computed_; }
  std::int32_t reference() const { return site_.reference; }
  std::int32_t slot() const { return site_.slot; }

  template <Where W>
  bool read(Frame& f, std::int32_t reference, std::int32_t index, RValue& out) const {
    if constexpr (W == Where::Argument) {
      out = f.rt.arguments[site_.argument];
      return true;
    } else if constexpr (W == Where::Builtin) {
      if (f.access.self)
        if (const BuiltinVariable* b = f.rt.names.builtin(site_.id))
          return b->get(f.rt, f.access.self, index, out);
    } else if (const RValue* v = existing<W>(f, reference, index)) {
      out = *v;
      return true;
    }
    return readMissing<W>(f, reference, index, out);
  }

  // Built-ins, the general routing, and the missing variable's error: out of the quick path.
  template <Where W>
  [[gnu::noinline]] bool readMissing(Frame& f, std::int32_t reference, std::int32_t index,
                                     RValue& out) const {
    if constexpr (W == Where::Anywhere) {
      const bool builtinOfSelf =
          site_.id < kBuiltinRoutingBound && (reference == kImplicitInstance || reference == kSelf);
      if (builtinOfSelf && f.access.self)
        if (const BuiltinVariable* b = f.rt.names.builtin(site_.id))
          return b->get(f.rt, f.access.self, index, out);
    }
    return readRouted(f, reference, index, out);
  }

  // The storage a write goes to, created as the write would create it; nullptr when the write
  // needs the general routing.
  template <Where W>
  RValue* place(Frame& f, std::int32_t reference, std::int32_t index) const {
    if constexpr (W == Where::Local) {
      return &createLocals(f.access).Slot(static_cast<std::size_t>(site_.slot), index);
    } else if constexpr (W == Where::Argument) {
      markArgumentWritten(f.rt.argumentsUsed, site_.argument);
      return &f.rt.arguments[site_.argument];
    } else if (CVariableList* list = listOf<W>(f, site_.id, reference)) {
      return &list->SlotAt(site_.id, index, hint_);
    }
    return nullptr;
  }

  // Stores `value` at the target; false after the error.
  template <Where W>
  bool write(Frame& f, std::int32_t reference, std::int32_t index, const RValue& value,
             std::int32_t position) const {
    if (RValue* storage = place<W>(f, reference, index)) {
      *storage = value;
      return true;
    }
    return writeRouted(f, reference, index, value, position);
  }
  template <Where W>
  bool writeReal(Frame& f, std::int32_t reference, std::int32_t index, double value, std::int32_t position) const {
    if (RValue* storage = place<W>(f, reference, index)) {
      storage->assignReal(value);
      return true;
    }
    return writeRouted(f, reference, index, RValue(value), position);
  }

  [[gnu::noinline]] bool writeRouted(Frame& f, std::int32_t reference, std::int32_t index,
                                     const RValue& value, std::int32_t position) const {
    if (ReferenceSet(f.rt, f.access, reference, site_.id, index, value)) return true;
    return f.fail(position, "Cannot assign to the variable") != kError;
  }

  // The value itself where it exists, for updating in place.
  template <Where W>
  RValue* updatable(Frame& f, std::int32_t reference, std::int32_t index) const {
    if constexpr (W == Where::Argument) return place<W>(f, reference, index);
    return existing<W>(f, reference, index);
  }

  // The value itself where it exists in a list or local slot.
  template <Where W>
  RValue* existing(Frame& f, std::int32_t reference, std::int32_t index) const {
    if constexpr (W == Where::Local) {
      return f.access.locals ? f.access.locals->FindSlot(static_cast<std::size_t>(site_.slot), index)
                             : nullptr;
    } else if constexpr (W == Where::Argument) {
      return &f.rt.arguments[site_.argument];
    } else {
      CVariableList* list = listOf<W>(f, site_.id, reference);
      return list ? list->FindAt(site_.id, index, hint_) : nullptr;
    }
  }

 private:
  bool readRouted(Frame& f, std::int32_t reference, std::int32_t index, RValue& out) const {
    if (ReferenceGet(f.rt, f.access, reference, site_.id, index, out)) return true;
    if (f.rt.settings.uninitializedAsZero) {
      out = RValue(0.0);
      return true;
    }
    std::string message = "Unknown variable " + f.rt.names.VariableNameOf(site_.id);
    if (index != 0) message += " or array index out of bounds";
    return f.fail(site_.position, message) != kError;
  }

  VariableSite site_;
  bool computed_;
  std::vector<std::int32_t> indexSlots_;  // the local slot each index reads when it is a plain local, or -1
  // Where the variable was found last; code tends to find it there again.
  mutable std::uint32_t hint_ = 0;
};

template <Where W>
class VariableRead final : public Expr {
 public:
  explicit VariableRead(VariableSite site) : Expr(site.position), variable_(std::move(site)) {}
  std::int32_t localSlot() const override {
    return W == Where::Local && !variable_.computed() ? variable_.slot() : -1;
  }
  bool eval(Frame& f, RValue& out) const override {
    std::int32_t reference, index;
    if (!variable_.locate(f, reference, index)) return false;
    return variable_.template read<W>(f, reference, index, out);
  }
  Eval evalReal(Frame& f, double& out) const override {
    if constexpr (W == Where::Builtin) {
      RValue value;
      if (!eval(f, value)) return Eval::Error;
      return handUp(f, std::move(value), out);
    } else {
      std::int32_t reference = variable_.reference(), index = 0;
      if (variable_.computed() && !variable_.locateComputed(f, reference, index)) [[unlikely]]
        return Eval::Error;
      if (const RValue* v = variable_.template existing<W>(f, reference, index)) [[likely]] {
        if (v->kind == RValue::Real) [[likely]] {
          out = v->real;
          return Eval::Real;
        }
        return spill(f, *v);
      }
      return missing(f, reference, index, out);
    }
  }

 private:
  [[gnu::noinline]] Eval missing(Frame& f, std::int32_t reference, std::int32_t index, double& out) const {
    RValue value;
    if (!variable_.template readMissing<W>(f, reference, index, value)) return Eval::Error;
    return handUp(f, std::move(value), out);
  }

  Variable variable_;
};

// The target's place is worked out first, then the value; a compound operator (Op, or TokAssign
// for a plain assignment) reads the current value after both. The assigned value stays in the
// result slot (a script without `return` gives back its last assignment).
template <Where W, std::int32_t Op>
class Assignment final : public Stmt {
 public:
  Assignment(VariableSite target, ExprPtr value, std::int32_t position)
      : position_(position), target_(std::move(target)), value_(std::move(value)) {
    const RValue* constant = value_->constant();
    constantReal_ = constant && constant->isReal();
    if (constantReal_) constant_ = constant->real;
  }

  int run(Frame& f, RValue& result) const override {
    std::int32_t reference, index;
    if (!target_.locate(f, reference, index)) return kError;
    double value = constant_;
    if (!constantReal_) {
      const Eval e = value_->evalReal(f, value);
      if (e != Eval::Real) [[unlikely]]
        return e == Eval::Error ? kError : assignOther(f, reference, index, result);
    }
    if constexpr (Op == TokAssign) {
      result.setReal(value);
      return target_.template writeReal<W>(f, reference, index, value, position_) ? kNormal : kError;
    } else {
      RValue* current = target_.template updatable<W>(f, reference, index);
      if (current && current->kind == RValue::Real) [[likely]] {
        double updated = current->real;
        if (realBinary(Op, updated, value)) [[likely]] {
          current->real = updated;
          result.setReal(updated);
          return kNormal;
        }
      }
      return assign(f, reference, index, RValue(value), result);
    }
  }

 private:
  [[gnu::noinline]] int assignOther(Frame& f, std::int32_t reference, std::int32_t index, RValue& result) const {
    const RValue value = std::move(f.spill);
    return assign(f, reference, index, value, result);
  }

  // The general rules, for strings, missing targets and operator errors.
  [[gnu::noinline]] int assign(Frame& f, std::int32_t reference, std::int32_t index, const RValue& value,
                               RValue& result) const {
    if constexpr (Op == TokAssign) {
      result = value;
    } else if (RValue* current = target_.template updatable<W>(f, reference, index)) {
      result = *current;
      if (const char* message = applyBinary(Op, result, value)) return f.fail(value_->position, message);
      *current = result;
      return kNormal;
    } else {
      if (!target_.template read<W>(f, reference, index, result)) return kError;
      if (const char* message = applyBinary(Op, result, value)) return f.fail(value_->position, message);
    }
    return target_.template write<W>(f, reference, index, result, position_) ? kNormal : kError;
  }

  std::int32_t position_;
  Variable target_;
  ExprPtr value_;
  bool constantReal_;  // the value is the constant real `constant_`: `x += 1`
  double constant_ = 0;
};

template <Where W, std::int32_t Op>
StmtPtr assignmentWith(VariableSite& target, ExprPtr& value, std::int32_t position) {
  return std::make_unique<Assignment<W, Op>>(std::move(target), std::move(value), position);
}

template <Where W>
StmtPtr assignmentFor(std::int32_t op, VariableSite& target, ExprPtr& value, std::int32_t position) {
  switch (op) {
    case TokAddAssign:
      return assignmentWith<W, TokPlus>(target, value, position);
    case TokSubAssign:
      return assignmentWith<W, TokMinus>(target, value, position);
    case TokMulAssign:
      return assignmentWith<W, TokTimes>(target, value, position);
    case TokDivAssign:
      return assignmentWith<W, TokDivide>(target, value, position);
    case TokOrAssign:
      return assignmentWith<W, TokBitOr>(target, value, position);
    case TokAndAssign:
      return assignmentWith<W, TokBitAnd>(target, value, position);
    case TokXorAssign:
      return assignmentWith<W, TokBitXor>(target, value, position);
    default:
      return assignmentWith<W, TokAssign>(target, value, position);
  }
}

// The node for where the variable lives, with the lists it uses fixed in its type.
template <class Made, template <Where> class Factory, class... Args>
Made specialised(Where where, Args&&... args) {
  switch (where) {
    case Where::Local:
      return Factory<Where::Local>::make(std::forward<Args>(args)...);
    case Where::Global:
      return Factory<Where::Global>::make(std::forward<Args>(args)...);
    case Where::Implicit:
      return Factory<Where::Implicit>::make(std::forward<Args>(args)...);
    case Where::Self:
      return Factory<Where::Self>::make(std::forward<Args>(args)...);
    case Where::Argument:
      return Factory<Where::Argument>::make(std::forward<Args>(args)...);
    case Where::Builtin:
      return Factory<Where::Builtin>::make(std::forward<Args>(args)...);
    case Where::Anywhere:
      break;
  }
  return Factory<Where::Anywhere>::make(std::forward<Args>(args)...);
}

template <Where W>
struct ReadFactory {
  static ExprPtr make(VariableSite site) { return std::make_unique<VariableRead<W>>(std::move(site)); }
};
template <Where W>
struct AssignmentFactory {
  static StmtPtr make(std::int32_t op, VariableSite target, ExprPtr value, std::int32_t position) {
    return assignmentFor<W>(op, target, value, position);
  }
};

}  // namespace

ExprPtr makeVariableRead(VariableSite site) {
  const Where where = whereOf(site);
  return specialised<ExprPtr, ReadFactory>(where, std::move(site));
}

StmtPtr makeAssignment(std::int32_t op, VariableSite target, ExprPtr value, std::int32_t position) {
  const Where where = whereOf(target);
  return specialised<StmtPtr, AssignmentFactory>(where, op, std::move(target), std::move(value), position);
}

}  // namespace tessaly::script
