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
// a built-in of self, or anywhere (a reference computed at run time, `other`, objects, ids).
enum class Where { Local, Global, Implicit, Self, Builtin, Anywhere };

Where whereOf(const VariableSite& site) {
  if (site.instance) return Where::Anywhere;
  switch (site.reference) {
    case kLocal:
      return Where::Local;
    case kGlobal:
      return Where::Global;
    case kImplicitInstance:
      return site.id < kBuiltinRoutingBound ? Where::Builtin : Where::Implicit;
    case kSelf:
      return site.id < kBuiltinRoutingBound ? Where::Builtin : Where::Self;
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
  if constexpr (W == Where::Local || W == Where::Builtin) {
    return nullptr;
  } else if constexpr (W == Where::Global) {
    return &rt.globals.list();
  } else if constexpr (W == Where::Implicit) {
    if (rt.globals.IsDeclaredGlobal(id)) return &rt.globals.list();
    return self ? &self->variables : nullptr;
  } else if constexpr (W == Where::Self) {
    return self ? &self->variables : nullptr;
  } else {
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
  }
}

// The part of a variable node shared by reads and assignments.
class Variable {
 public:
  explicit Variable(VariableSite site) : site_(std::move(site)) {
    for (const ExprPtr& index : site_.indices) indexSlots_.push_back(index->localSlot());
  }

  // The reference and combined index; false after an error.
  bool locate(Frame& f, std::int32_t& reference, std::int32_t& index) const {
    reference = site_.reference;
    index = 0;
    return !computed() || locateComputed(f, reference, index);
  }

  [[gnu::noinline]] bool locateComputed(Frame& f, std::int32_t& reference, std::int32_t& index) const {
    if (site_.instance) {
      RValue v;
      if (!site_.instance->eval(f, v)) return false;
      if (!v.isReal()) return f.fail(site_.instance->position, "Wrong type of variable index") != kError;
      reference = toInt32(v.real);
    }
    for (std::size_t k = 0; k < site_.indices.size(); ++k) {
      const Expr& expr = *site_.indices[k];
      double real;
      const RValue* local = indexSlots_[k] >= 0 ? localReal(f, indexSlots_[k]) : nullptr;
      if (local) {  // the usual `a[i]` of a loop
        real = local->real;
      } else {
        RValue i;
        if (!expr.eval(f, i)) return false;
        if (!i.isReal()) return f.fail(expr.position, "Wrong type of array index") != kError;
        real = i.real;
      }
      const std::int64_t value = toInt64(real);
      if (value < 0) return f.fail(expr.position, "Negative array index") != kError;
      if (value >= kArrayRowSize) return f.fail(expr.position, "Array index >= 32000") != kError;
      index = k == 0 ? static_cast<std::int32_t>(value)
                     : index * kArrayRowSize + static_cast<std::int32_t>(value);
    }
    return true;
  }

  bool computed() const { return site_.instance || !site_.indices.empty(); }
  std::int32_t slot() const { return site_.slot; }

  template <Where W>
  bool read(Frame& f, std::int32_t reference, std::int32_t index, RValue& out) const {
    if constexpr (W == Where::Builtin) {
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

  // Stores `value` at the target; false after the error.
  template <Where W>
  bool write(Frame& f, std::int32_t reference, std::int32_t index, const RValue& value,
             std::int32_t position) const {
    if constexpr (W == Where::Local) {
      createLocals(f.access).Slot(static_cast<std::size_t>(site_.slot), index) = value;
      return true;
    } else if (CVariableList* list = listOf<W>(f, site_.id, reference)) {
      list->SlotAt(site_.id, index, hint_) = value;
      return true;
    }
    return writeRouted(f, reference, index, value, position);
  }

  [[gnu::noinline]] bool writeRouted(Frame& f, std::int32_t reference, std::int32_t index,
                                     const RValue& value, std::int32_t position) const {
    if (ReferenceSet(f.rt, f.access, reference, site_.id, index, value)) return true;
    return f.fail(position, "Cannot assign to the variable") != kError;
  }

  // The value itself where it exists in a list or local slot, for reading or updating in place.
  template <Where W>
  RValue* existing(Frame& f, std::int32_t reference, std::int32_t index) const {
    if constexpr (W == Where::Local) {
      return f.access.locals ? f.access.locals->FindSlot(static_cast<std::size_t>(site_.slot), index)
                             : nullptr;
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

 private:
  Variable variable_;
};

std::int32_t compoundOperator(std::int32_t assignment) {
  switch (assignment) {
    case TokAddAssign:
      return TokPlus;
    case TokSubAssign:
      return TokMinus;
    case TokMulAssign:
      return TokTimes;
    case TokDivAssign:
      return TokDivide;
    case TokOrAssign:
      return TokBitOr;
    case TokAndAssign:
      return TokBitAnd;
    default:
      return TokBitXor;
  }
}

// The target's place is worked out first, then the value; a compound operator reads the current
// value after both. The assigned value stays in the result slot (a script without `return`
// gives back its last assignment).
template <Where W>
class Assignment final : public Stmt {
 public:
  Assignment(std::int32_t op, VariableSite target, ExprPtr value, std::int32_t position)
      : op_(op == TokAssign ? TokAssign : compoundOperator(op)),
        position_(position),
        target_(std::move(target)),
        value_(std::move(value)),
        constant_(value_->constant()) {}

  int run(Frame& f, RValue& result) const override {
    std::int32_t reference, index;
    if (!target_.locate(f, reference, index)) return kError;
    RValue computed;
    const RValue* value = constant_;
    if (!value) {
      if (!value_->eval(f, computed)) return kError;
      value = &computed;
    }
    if (op_ == TokAssign) {
      result = *value;
    } else if (RValue* current = target_.template existing<W>(f, reference, index)) {
      if (current->kind == RValue::Real && value->kind == RValue::Real &&
          realBinary(op_, current->real, value->real)) {
        result.setReal(current->real);
        return kNormal;
      }
      result = *current;
      if (const char* message = applyBinary(op_, result, *value)) return f.fail(value_->position, message);
      *current = result;
      return kNormal;
    } else {
      if (!target_.template read<W>(f, reference, index, result)) return kError;
      if (const char* message = applyBinary(op_, result, *value)) return f.fail(value_->position, message);
    }
    return target_.template write<W>(f, reference, index, result, position_) ? kNormal : kError;
  }

 private:
  std::int32_t op_;  // TokAssign or the binary operator of a compound assignment
  std::int32_t position_;
  Variable target_;
  ExprPtr value_;
  const RValue* constant_;  // the value when it is a constant, used without a copy
};

// The node for `where`, with the lists it uses fixed in its type.
template <template <Where> class Node, class Base, class... Args>
std::unique_ptr<Base> specialised(Where where, Args&&... args) {
  switch (where) {
    case Where::Local:
      return std::make_unique<Node<Where::Local>>(std::forward<Args>(args)...);
    case Where::Global:
      return std::make_unique<Node<Where::Global>>(std::forward<Args>(args)...);
    case Where::Implicit:
      return std::make_unique<Node<Where::Implicit>>(std::forward<Args>(args)...);
    case Where::Self:
      return std::make_unique<Node<Where::Self>>(std::forward<Args>(args)...);
    case Where::Builtin:
      return std::make_unique<Node<Where::Builtin>>(std::forward<Args>(args)...);
    case Where::Anywhere:
      break;
  }
  return std::make_unique<Node<Where::Anywhere>>(std::forward<Args>(args)...);
}

}  // namespace

ExprPtr makeVariableRead(VariableSite site) {
  const Where where = whereOf(site);
  return specialised<VariableRead, Expr>(where, std::move(site));
}

StmtPtr makeAssignment(std::int32_t op, VariableSite target, ExprPtr value, std::int32_t position) {
  const Where where = whereOf(target);
  return specialised<Assignment, Stmt>(where, op, std::move(target), std::move(value), position);
}

}  // namespace tessaly::script
