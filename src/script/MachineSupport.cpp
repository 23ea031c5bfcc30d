// The slow paths of the interpreter's instructions: unwritten locals, strings and operator errors,
// variables outside the quick cases, `with`, repeat counts and switch labels.
#include <string>

#include "script/CCode.h"
#include "script/Machine.h"
#include "script/Operators.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// The messages of TESTF and TESTT, by their n.
constexpr const char* kTestMessages[] = {"Expression expected", "Boolean expression expected"};

// The program keeps one InstrPositions entry per instruction, parallel to its code vector, so the
// instruction's offset from the start of the code is its index; pc must point into this frame's
// own program.
const InstrPositions& positionsOf(const Frame& f, const Instr* pc) {
  return f.program->positions[static_cast<std::size_t>(pc - f.program->code.data())];
}

// Maps the interpreter's unary opcodes to the operator tokens that applyUnary takes; any other
// opcode falls to TokPlus, which leaves the operand as it is.
std::int32_t unaryToken(Op op) {
  switch (op) {
    case Op::NEG:
      return TokMinus;
    case Op::NOT:
      return TokNot;
    case Op::BNOT:
      return TokBitNot;
    default:
      return TokPlus;
  }
}

// The list a variable lives in when it lives in one; nullptr for locals, arguments, built-ins
// and references that need the general routing.
CVariableList* listOf(Runtime& rt, const Frame& f, const Site& s, std::int32_t reference) {
  world::CInstance* const self = f.access.self;
  Where where = s.where;
  // An Anywhere site is settled by its constant reference: global goes to the globals, and the
  // implicit instance or self go to the built-ins when the id is below kBuiltinRoutingBound, else
  // to Implicit or Self; any other reference gives nullptr and so takes the general routing.
  if (where == Where::Anywhere) {
    switch (reference) {
      case kGlobal:
        where = Where::Global;
        break;
      case kImplicitInstance:
        where = s.id >= kBuiltinRoutingBound ? Where::Implicit : Where::Builtin;
        break;
      case kSelf:
        where = s.id >= kBuiltinRoutingBound ? Where::Self : Where::Builtin;
        break;
      default:
        return nullptr;
    }
  }
  switch (where) {
    case Where::Global:
      return &rt.globals.list();
    case Where::Implicit:
      // A name declared with globalvar lives in the globals even without a global prefix;
      // otherwise it is self's, and with no self there is no list.
      if (rt.globals.IsDeclaredGlobal(s.id)) return &rt.globals.list();
      return self ? &self->variables : nullptr;
    case Where::Self:
      return self ? &self->variables : nullptr;
    default:
      return nullptr;
  }
}

// Skips destroyed instances and returns the first live target, or nullptr once the list is used
// up; w.next keeps its place between calls, so withNext resumes where the last target left off.
world::CInstance* nextTarget(WithState& w) {
  while (w.next < w.targets.size()) {
    world::CInstance* instance = w.targets[w.next++];
    if (!instance->destroyed) return instance;
  }
  return nullptr;
}

}  // namespace

// Always gives false, so a caller can write `return fail(...)`; the error is reported against this
// frame's code.
bool Machine::fail(Frame& f, std::int32_t position, std::string_view message) {
  ReportCodeError(rt_, *f.code, position, message);
  return false;
}

// With uninitializedAsZero the unwritten local reads as real 0 and the code goes on. Register 0 is
// the result and locals start at register 1, so register reg belongs to localIds[reg - 1]:
// register 3 names the variable localIds[2].
bool Machine::unsetLocal(Frame& f, std::int32_t reg, std::int32_t position, RValue& out) {
  if (rt_.settings.uninitializedAsZero) {
    out = RValue(0.0);
    return true;
  }
  const std::int32_t id = f.program->localIds[static_cast<std::size_t>(reg - 1)];
  return fail(f, position, "Unknown variable " + rt_.names.VariableNameOf(id));
}

// kUnset marks a local that was never written; only that case goes to unsetLocal, which may still
// succeed. `position` is only where an error would be reported.
bool Machine::operand(Frame& f, std::int32_t reg, std::int32_t position, RValue& out) {
  const RValue& v = f.registers[reg];
  if (v.kind == kUnset) return unsetLocal(f, reg, position, out);
  out = v;
  return true;
}

// Both operands were computed, left first; an unwritten local among them is found out here, the
// value's before the target's in a compound assignment.
bool Machine::binary(Frame& f, const Instr* pc, std::int32_t token, const double* constant, RValue& out) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue left, right;
  // With a constant right operand only register b is read, and the constant becomes the right
  // value.
  if (constant) {
    if (!operand(f, pc->b, at.b, left)) return false;
    right = RValue(*constant);
  } else if (pc->flags & kCompound) {
    if (!operand(f, pc->c, at.c, right) || !operand(f, pc->b, at.b, left)) return false;
  } else if (!operand(f, pc->b, at.b, left) || !operand(f, pc->c, at.c, right)) {
    return false;
  }
  if (const char* message = applyBinary(token, left, right)) {
    // A compound assignment that fails leaves the target's value as the code's result.
    if ((pc->flags & (kCompound | kToResult)) == (kCompound | kToResult)) f.registers[0] = left;
    return fail(f, at.at, message);
  }
  // applyBinary leaves its result in left and gives a message only on failure; an assignment
  // statement copies the result to register 0 before it moves into out.
  if (pc->flags & kToResult) f.registers[0] = left;
  out = std::move(left);
  return true;
}

// Unlike binary, the left operand is always checked first; the comparison's outcome, which
// applyBinary leaves in left, is read as true when left.real is non-zero.
bool Machine::compare(Frame& f, const Instr* pc, std::int32_t token, const double* constant, bool& out) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue left, right;
  if (!operand(f, pc->b, at.b, left)) return false;
  if (constant)
    right = RValue(*constant);
  else if (!operand(f, pc->c, at.c, right))
    return false;
  if (const char* message = applyBinary(token, left, right)) return fail(f, at.at, message);
  out = left.real != 0;
  return true;
}

// The result goes to register a and, for an assignment statement, into register 0 as well.
bool Machine::unary(Frame& f, const Instr* pc) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue v;
  if (!operand(f, pc->b, at.b, v)) return false;
  if (const char* message = applyUnary(unaryToken(pc->op), v)) return fail(f, at.at, message);
  if (pc->flags & kToResult) f.registers[0] = v;
  f.registers[pc->a] = std::move(v);
  return true;
}

// Going through operand means an unwritten local is reported, or read as 0, rather than copied
// into register a as unset.
bool Machine::move(Frame& f, const Instr* pc) {
  RValue v;
  if (!operand(f, pc->b, positionsOf(f, pc).b, v)) return false;
  if (pc->flags & kToResult) f.registers[0] = v;
  f.registers[pc->a] = std::move(v);
  return true;
}

// The instruction's n picks the message; only a real passes, and isTrue decides which way it goes.
bool Machine::test(Frame& f, const Instr* pc, bool& out) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue v;
  if (!operand(f, pc->b, at.b, v)) return false;
  if (!v.isReal()) return fail(f, at.at, kTestMessages[pc->n]);
  out = isTrue(v.real);
  return true;
}

// k is 0 for the first index and 1 for the second, and picks the error position from
// s.indexPositions. Only values from 0 up to but not including kArrayRowSize pass, after toInt64
// converts the real.
bool Machine::index(Frame& f, const Site& s, std::int32_t reg, int k, std::int32_t& out) {
  const std::int32_t position = s.indexPositions[k];
  RValue v;
  if (!operand(f, reg, position, v)) return false;
  if (!v.isReal()) return fail(f, position, "Wrong type of array index");
  const std::int64_t value = toInt64(v.real);
  if (value < 0) return fail(f, position, "Negative array index");
  if (value >= kArrayRowSize) return fail(f, position, "Array index >= 32000");
  out = static_cast<std::int32_t>(value);
  return true;
}

// The register is read directly, not through operand, and its real is narrowed by toInt32.
bool Machine::reference(Frame& f, const Site& s, std::int32_t reg, std::int32_t& out) {
  const RValue& v = f.registers[reg];
  if (!v.isReal()) return fail(f, s.instancePosition, "Wrong type of variable index");
  out = toInt32(v.real);
  return true;
}

// When consecutive, register first holds the computed reference and the indices follow it: with
// first 5, the reference comes from 5, the row from 6 and the column from 7. Otherwise the site's
// constant reference stands and the indices sit in first and second. One index fills only the
// column; two fill the row, then the column.
bool Machine::locate(Frame& f, const Site& s, bool consecutive, std::int32_t first, std::int32_t second,
                     Located& out) {
  out.reference = s.reference;
  out.element = Element{};
  if (consecutive) {
    if (!reference(f, s, first, out.reference)) return false;
    second = first + 2;
    ++first;
  }
  switch (s.indices) {
    case 0:
      return true;
    case 1:
      return index(f, s, first, 0, out.element.column);
    default:
      return index(f, s, first, 0, out.element.row) && index(f, s, second, 1, out.element.column);
  }
}

// Arguments, built-ins of self and locals are read in place, and other sites through the list
// listOf gives, using the site's hint. Every miss, including a built-in with no self, goes to
// readMissing.
bool Machine::read(Frame& f, const Site& s, std::int32_t reference, Element e, RValue& out) {
  switch (s.where) {
    case Where::Argument:
      out = rt_.arguments[s.slot];
      return true;
    case Where::Builtin:
      if (f.access.self)
        if (const BuiltinVariable* b = rt_.names.builtin(s.id)) return b->get(rt_, f.access.self, e.combined(), out);
      break;
    case Where::Local:
      // Site local slots count from 1, the locals' own slots from 0; nullptr means the local or
      // that element was never written.
      if (const RValue* v = f.locals.FindSlot(static_cast<std::size_t>(s.slot - 1), e)) {
        out = *v;
        return true;
      }
      break;
    default:
      if (CVariableList* list = listOf(rt_, f, s, reference))
        if (const RValue* v = list->FindAt(s.id, e, s.hint)) {
          out = *v;
          return true;
        }
  }
  return readMissing(f, s, reference, e, out);
}

// Built-ins of self reached through a computed reference, the general routing, and the missing
// variable's error.
bool Machine::readMissing(Frame& f, const Site& s, std::int32_t reference, Element e, RValue& out) {
  // listOf routes a low-id Anywhere site with self or the implicit instance to Builtin and returns
  // nullptr for it, so read misses it and it is served here; only then is the general routing
  // tried.
  if (s.where == Where::Anywhere && s.id < kBuiltinRoutingBound &&
      (reference == kImplicitInstance || reference == kSelf) && f.access.self)
    if (const BuiltinVariable* b = rt_.names.builtin(s.id)) return b->get(rt_, f.access.self, e.combined(), out);
  if (ReferenceGet(rt_, f.access, reference, s.id, e.combined(), out)) return true;
  if (rt_.settings.uninitializedAsZero) {
    out = RValue(0.0);
    return true;
  }
  std::string message = "Unknown variable " + rt_.names.VariableNameOf(s.id);
  // The array text is added only when the element's combined index is non-zero.
  if (e.combined() != 0) message += " or array index out of bounds";
  return fail(f, s.position, message);
}

// The value in register b goes to the target, and first to the result register of an assignment
// statement.
bool Machine::write(Frame& f, const Instr* pc, const Site& s, std::int32_t reference, Element e) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue value;
  // An unwritten local as the value fails before any target is touched.
  if (!operand(f, pc->b, at.b, value)) return false;
  if (pc->flags & kToResult) f.registers[0] = value;
  RValue* place = nullptr;
  switch (s.where) {
    case Where::Local:
      // Slot gives the local's element to write, where FindSlot in read only finds an existing
      // one.
      place = &f.locals.Slot(static_cast<std::size_t>(s.slot - 1), e);
      break;
    case Where::Argument:
      // The argument slot is marked as written through argumentsUsed before the value is stored in
      // it.
      markArgumentWritten(rt_.argumentsUsed, s.slot);
      place = &rt_.arguments[s.slot];
      break;
    // Built-ins get no place, so their write always goes to ReferenceSet.
    case Where::Builtin:
      break;
    default:
      if (CVariableList* list = listOf(rt_, f, s, reference)) place = &list->SlotAt(s.id, e, s.hint);
  }
  if (place) {
    *place = std::move(value);
    return true;
  }
  // ReferenceSet takes whatever the quick places could not; when it fails too, the assignment is
  // an error at the instruction's position.
  if (ReferenceSet(rt_, f.access, reference, s.id, e.combined(), value)) return true;
  return fail(f, at.at, "Cannot assign to the variable");
}

// Self and other are set for the first instance; the rest follow in withNext.
int Machine::withBegin(Frame& f, const Instr* pc) {
  // Gives -1 after an error, 0 when the body is skipped and 1 when it runs for the first target.
  const InstrPositions& at = positionsOf(f, pc);
  RValue v;
  if (!operand(f, pc->b, at.b, v)) return -1;
  if (!v.isReal()) {
    fail(f, at.at, "Object id expected");
    return -1;
  }
  const std::int32_t r = toInt32(v.real);
  switch (r) {
    case kLocal:
      fail(f, at.at, "Cannot use local in with statement.");
      return -1;
    case kGlobal:
      fail(f, at.at, "Cannot use global in with statement.");
      return -1;
    // noone skips the body before the level's state is touched.
    case kNoone:
      return 0;
    default:
      break;
  }
  // Each nesting level a has its own state; the saved self and other are what withNext and withEnd
  // put back.
  WithState& w = f.withs[static_cast<std::size_t>(pc->a)];
  w.savedSelf = f.access.self;
  w.savedOther = f.access.other;
  w.several = false;
  world::CInstance* first = nullptr;
  // other, self and the implicit instance give one instance; an id at or above kFirstInstanceId is
  // looked up, and an id that finds nothing skips the body.
  if (r == kOther) {
    first = f.access.other;
  } else if (r == kSelf || r == kImplicitInstance) {
    first = f.access.self;
  } else if (r >= world::kFirstInstanceId) {
    first = rt_.instances.find(r);
  } else {
    // `all` or an object's family, as they are now.
    w.several = true;
    w.targets.clear();
    if (r == kAll) {
      for (std::size_t i = 0; i < rt_.instances.count(); ++i) w.targets.push_back(&rt_.instances.at(i));
    } else {
      const auto family = rt_.instances.family(r);
      w.targets.assign(family.begin(), family.end());
    }
    w.next = 0;
    first = nextTarget(w);
  }
  // With no first target the frame's self and other were never changed, so nothing needs
  // restoring.
  if (!first) return 0;
  // Inside the body, other is the instance that ran the with statement.
  f.access.other = w.savedSelf;
  f.access.self = first;
  return 1;
}

// With a list, the next live target takes over as self; a single target, or a used-up list, puts
// back the saved self and other and gives false to end the loop.
bool Machine::withNext(Frame& f, std::int32_t level) {
  WithState& w = f.withs[static_cast<std::size_t>(level)];
  if (w.several)
    if (world::CInstance* instance = nextTarget(w)) {
      f.access.self = instance;
      f.access.other = w.savedSelf;
      return true;
    }
  f.access.self = w.savedSelf;
  f.access.other = w.savedOther;
  return false;
}

// Puts the saved instances back when the body is left early; the result tells whether that level
// had a list of targets.
bool Machine::withEnd(Frame& f, std::int32_t level) {
  const WithState& w = f.withs[static_cast<std::size_t>(level)];
  f.access.self = w.savedSelf;
  f.access.other = w.savedOther;
  return w.several;
}

// The count is narrowed by toInt32 and kept in register a as a real.
bool Machine::repeatCount(Frame& f, const Instr* pc) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue v;
  if (!operand(f, pc->b, at.b, v)) return false;
  if (!v.isReal()) return fail(f, at.at, "Repeat count must be a number");
  f.registers[pc->a].assignReal(toInt32(v.real));
  return true;
}

// A case matches only a value of the same kind that is exactly equal: no tolerance.
bool Machine::sameCase(Frame& f, const Instr* pc, bool& out) {
  const InstrPositions& at = positionsOf(f, pc);
  RValue value, label;
  if (!operand(f, pc->b, at.b, value) || !operand(f, pc->c, at.c, label)) return false;
  // Reals compare with ==, strings by their contents; the real 1 and the string "1" differ in kind
  // and never match.
  out = value.kind == label.kind &&
        (value.isReal() ? value.real == label.real : value.str.view() == label.str.view());
  return true;
}

// The instruction names a run of b ids starting at index a of the program's globalIds; once
// declared, listOf routes Implicit sites with those ids to the globals.
void Machine::declareGlobals(Frame& f, const Instr* pc) {
  for (std::int32_t i = 0; i < pc->b; ++i)
    rt_.globals.DeclareGlobal(f.program->globalIds[static_cast<std::size_t>(pc->a + i)]);
}

}  // namespace tessaly::script
