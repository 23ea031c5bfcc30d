// The interpreter's loop: one handler per instruction, the common case inline (reals, variables
// found where they were last time), everything else in MachineSupport.cpp. Dispatch goes through
// a table of label addresses, one indirect jump per instruction.
#include "script/Machine.h"

#include "script/CCode.h"
#include "script/Interpreter.h"
#include "script/MachineFrames.h"
#include "script/Operators.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// An index that is a real in the usual range, rounded as toInt64 rounds; false for anything else,
// which the slow path sorts out.
inline bool quickIndex(const RValue& v, std::int32_t& out) {
  // A NaN fails this test too, because every comparison with NaN is false, so NaN, negative and
  // too-large reals all go to the slow path.
  if (v.kind != RValue::Real || !(v.real >= 0 && v.real < kArrayRowSize)) return false;
  // Adding and taking away 2^52 rounds to the nearest whole number, ties to even.
  constexpr double kTwo52 = 4503599627370496.0;
  // For non-negative values below 2^52, the sum has no fractional bits, so the addition itself
  // does the rounding. For example, 2.5 becomes 2 and 3.5 becomes 4 (ties go to the even
  // neighbour), and 2.4 becomes 2.
  const double rounded = (v.real + kTwo52) - kTwo52;
  // A real just under the bound can round up to the bound itself, for example bound − 0.4, so the
  // rounded value is checked again.
  if (rounded >= kArrayRowSize) return false;
  out = static_cast<std::int32_t>(rounded);
  return true;
}

}  // namespace

// Starts at the first instruction of the top frame, which the caller must have pushed at index
// `entry`. Script calls and returns switch frames inside this one loop. It returns true when the
// entry frame executes RET. It returns false through `failed` after any handler reports an error.
bool Machine::run(std::size_t entry) {
  // The entries must follow the order of Op exactly. That order is the plain opcodes, then each
  // binary operator followed by its K form, then the four jump forms of each comparison. The
  // assert below checks only the count, so reordering the X-macro lists silently misroutes every
  // dispatch.
  static void* const kLabels[] = {
#define TESSALY_PLAIN(name) &&L_##name,
#define TESSALY_BINARY(name, token) &&L_##name, &&L_##name##K,
#define TESSALY_COMPARE(name, token) &&L_J##name##F, &&L_J##name##KF, &&L_J##name##T, &&L_J##name##KT,
      TESSALY_PLAIN_OPCODES(TESSALY_PLAIN) TESSALY_BINARY_OPERATORS(TESSALY_BINARY)
          TESSALY_COMPARISONS(TESSALY_COMPARE)
#undef TESSALY_PLAIN
#undef TESSALY_BINARY
#undef TESSALY_COMPARE
  };
  static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == static_cast<std::size_t>(Op::Count));

  // The frame pointers below are cached for speed and become stale whenever the current frame
  // changes. Every frame switch must therefore go through ENTER.
  Frame* f = frames_[depth_ - 1].get();
  const Instr* code = f->program->code.data();
  const Instr* pc = code;
  RValue* R = f->registers;
  const double* reals = f->program->reals.data();
  const Site* sites = f->program->sites.data();
  // The running code's argument slots: only a script call or return changes them under this loop
  // (whatever else swaps them, such as execute_string, puts them back before it returns).
  RValue* arguments = rt_.arguments;

  // The list of a site whose place is fixed (globals, self's, implicit ones), or nullptr.
  auto listOf = [&](const Site& s) -> CVariableList* {
    switch (s.where) {
      case Where::Implicit:
        // A declared global takes precedence over a variable of self with the same id.
        return rt_.globals.IsDeclaredGlobal(s.id) ? &rt_.globals.list() : &f->access.self->variables;
      case Where::Self:
        return &f->access.self->variables;
      case Where::Global:
        return &rt_.globals.list();
      // Every other place, such as a computed instance, has no fixed list, and nullptr sends the
      // caller to its slow path.
      default:
        return nullptr;
    }
  };

  // The index in register `reg` (index k of site s), or -1 after its error. Only the slow path
  // takes the address of a variable, so the quick one stays in registers.
  auto indexIn = [&](const Site& s, std::int32_t reg, int k) -> std::int32_t {
    std::int32_t quick;
    if (quickIndex(R[reg], quick)) [[likely]]
      return quick;
    std::int32_t checked;
    // -1 is a safe failure marker because every valid index is non-negative; `index` has already
    // reported the error.
    return index(*f, s, reg, k, checked) ? checked : -1;
  };

// These handlers use labels-as-values (`&&label`, `goto*`), a GCC/Clang extension. Each handler
// ends in its own indirect jump, with no central switch.
#define DISPATCH() goto* kLabels[static_cast<std::size_t>(pc->op)]
#define NEXT() \
  do {         \
    ++pc;      \
    DISPATCH(); \
  } while (0)
#define JUMP(target)        \
  do {                      \
    pc = code + (target);   \
    DISPATCH();             \
  } while (0)
// The argument slots are reloaded too, because callFrom and returnTo swap rt_.arguments.
#define ENTER(frame)                        \
  do {                                      \
    f = (frame);                            \
    code = f->program->code.data();         \
    R = f->registers;                       \
    reals = f->program->reals.data();       \
    sites = f->program->sites.data();       \
    arguments = rt_.arguments;              \
  } while (0)
// Register 0 holds the code's result: execute and callScript read it back after the run.
#define TO_RESULT() \
  if (pc->flags & kToResult) R[0] = R[pc->a]

  // Execution always begins at instruction 0 of the top frame. A resumed caller instead continues
  // from its saved pc in the RET handler.
  DISPATCH();

L_LOADK:
  R[pc->a] = f->program->constants[static_cast<std::size_t>(pc->b)];
  TO_RESULT();
  NEXT();

L_MOVE:
  // An unset local must not be copied as if it were a value: `move` handles it and reports the
  // error, if there is one.
  if (R[pc->b].kind == kUnset) [[unlikely]] {
    if (!move(*f, pc)) goto failed;
    NEXT();
  }
  R[pc->a] = R[pc->b];
  TO_RESULT();
  NEXT();

L_CHECK:
  if (R[pc->b].kind == kUnset) [[unlikely]] {
    RValue ignored;
    // The value is discarded. The instruction only makes sure that register b has been written,
    // using position b of this instruction for the error.
    if (!operand(*f, pc->b, f->program->positions[static_cast<std::size_t>(pc - code)].b, ignored)) goto failed;
  }
  NEXT();

#define TESSALY_UNARY(name, compute)                 \
  L_##name : {                                       \
    const RValue& v = R[pc->b];                      \
    if (v.kind == RValue::Real) [[likely]] {         \
      const double x = v.real;                       \
      R[pc->a].assignReal(compute);                  \
      TO_RESULT();                                   \
      NEXT();                                        \
    }                                                \
    if (!unary(*f, pc)) goto failed;                 \
    NEXT();                                          \
  }
  // NOT treats anything below 0.5 as false: 0.4 gives 1 and 0.5 gives 0. BNOT complements the
  // integer, so 5 gives −6.
  TESSALY_UNARY(NEG, -x)
  TESSALY_UNARY(NOT, x < 0.5 ? 1.0 : 0.0)
  TESSALY_UNARY(BNOT, static_cast<double>(~toInt64(x)))
  TESSALY_UNARY(PLUS, x)
#undef TESSALY_UNARY

  // Plain variables in their lists, found through the place they were found last time.
#define TESSALY_LIST_READ(name, list)                                                      \
  L_##name : {                                                                             \
    const Site& s = sites[pc->b];                                                          \
    if (const RValue* v = (list).FindAt(s.id, Element{}, s.hint)) [[likely]] {             \
      R[pc->a] = *v;                                                                       \
    } else if (!readMissing(*f, s, s.reference, Element{}, R[pc->a])) {                   \
      goto failed;                                                                         \
    }                                                                                      \
    TO_RESULT();                                                                           \
    NEXT();                                                                                \
  }
  TESSALY_LIST_READ(GETG, rt_.globals.list())
  TESSALY_LIST_READ(GETI, rt_.globals.IsDeclaredGlobal(s.id) ? rt_.globals.list() : f->access.self->variables)
  TESSALY_LIST_READ(GETS, f->access.self->variables)
#undef TESSALY_LIST_READ

L_GETA:
  // This reads the argument slot directly, with no unset check.
  R[pc->a] = arguments[pc->c];
  TO_RESULT();
  NEXT();

// GETB and GETR have no quick path; the general read resolves the site's reference.
L_GETB:
L_GETR: {
  const Site& s = sites[pc->b];
  if (!read(*f, s, s.reference, Element{}, R[pc->a])) goto failed;
  TO_RESULT();
  NEXT();
}

L_GETE: {
  const Site& s = sites[pc->b];
  // n is the number of indices (1 or 2), held in registers c and d. A single index i becomes
  // Element{0, i}.
  const std::int32_t first = indexIn(s, pc->c, 0);
  if (first < 0) goto failed;
  std::int32_t second = 0;
  // The second index is read only when there are two, so a one-index site never touches register
  // d.
  if (pc->n == 2 && (second = indexIn(s, pc->d, 1)) < 0) goto failed;
  const Element e = pc->n == 1 ? Element{0, first} : Element{first, second};
  CVariableList* list = listOf(s);
  // Either a site with no fixed list or an element that is not found falls back to `read`, which
  // handles missing variables.
  if (const RValue* v = list ? list->FindAt(s.id, e, s.hint) : nullptr) [[likely]] {
    R[pc->a] = *v;
  } else if (!read(*f, s, s.reference, e, R[pc->a])) {
    goto failed;
  }
  TO_RESULT();
  NEXT();
}

L_GETX: {
  const Site& s = sites[pc->b];
  Located at;
  // The instance and the indices sit in consecutive registers starting at c. `read` uses the
  // reference that `locate` worked out, not the site's own.
  if (!locate(*f, s, true, pc->c, 0, at) || !read(*f, s, at.reference, at.element, R[pc->a])) goto failed;
  TO_RESULT();
  NEXT();
}

  // Plain variables written into their lists; an unwritten local as the value takes the slow way.
#define TESSALY_LIST_WRITE(name, list)                          \
  L_##name : {                                                  \
    const Site& s = sites[pc->a];                               \
    const RValue& v = R[pc->b];                                 \
    if (v.kind == kUnset) [[unlikely]] {                        \
      if (!write(*f, pc, s, s.reference, Element{})) goto failed; \
      NEXT();                                                   \
    }                                                           \
    (list).SlotAt(s.id, Element{}, s.hint) = v;                 \
    if (pc->flags & kToResult) R[0] = v;                        \
    NEXT();                                                     \
  }
  // In the SET forms, register a names the site and register b holds the value. This is the
  // reverse of the GET forms.
  TESSALY_LIST_WRITE(SETG, rt_.globals.list())
  TESSALY_LIST_WRITE(SETI, rt_.globals.IsDeclaredGlobal(s.id) ? rt_.globals.list() : f->access.self->variables)
  TESSALY_LIST_WRITE(SETS, f->access.self->variables)
#undef TESSALY_LIST_WRITE

L_SETA:
// Argument, b and reference sites are always written through the general `write`.
L_SETB:
L_SETR: {
  const Site& s = sites[pc->a];
  if (!write(*f, pc, s, s.reference, Element{})) goto failed;
  NEXT();
}

L_CHECKREF: {
  std::int32_t ignored;
  // This only validates the reference in register b, reporting an error if there is one; the
  // result is dropped.
  if (!reference(*f, sites[pc->a], pc->b, ignored)) goto failed;
  NEXT();
}

L_CHECKIDX: {
  std::int32_t ignored;
  // This validates register b as index c of the site; only the check matters.
  if (!index(*f, sites[pc->a], pc->b, pc->c, ignored)) goto failed;
  NEXT();
}

L_LOCE: {
  const Site& s = sites[pc->a];
  std::int32_t first, second = 0;
  // The target is stored in the frame for a following GETLOC or SETLOC. Because it lives in the
  // frame and not in the machine, a script called between the two does not overwrite it.
  if (quickIndex(R[pc->b], first) && (s.indices == 1 || quickIndex(R[pc->c], second))) [[likely]] {
    f->located = {s.reference, s.indices == 1 ? Element{0, first} : Element{first, second}};
    NEXT();
  }
  // The slow path takes the two indices from registers b and c, which need not be consecutive.
  if (!locate(*f, s, false, pc->b, pc->c, f->located)) goto failed;
  NEXT();
}

L_LOCX:
  // The instance and the indices are consecutive, starting at register b.
  if (!locate(*f, sites[pc->a], true, pc->b, 0, f->located)) goto failed;
  NEXT();

L_GETLOC: {
  const Site& s = sites[pc->b];
  // This relies on a LOCE or LOCX earlier in this frame having filled f->located.
  if (!read(*f, s, f->located.reference, f->located.element, R[pc->a])) goto failed;
  TO_RESULT();
  NEXT();
}

L_SETLOC: {
  const Site& s = sites[pc->a];
  const RValue& v = R[pc->b];
  // The quick store happens only when the value is set and the site has a fixed list. Everything
  // else goes through `write` with the located target.
  if (CVariableList* list = v.kind == kUnset ? nullptr : listOf(s)) [[likely]] {
    list->SlotAt(s.id, f->located.element, s.hint) = v;
    if (pc->flags & kToResult) R[0] = v;
    NEXT();
  }
  if (!write(*f, pc, s, f->located.reference, f->located.element)) goto failed;
  NEXT();
}

L_JMP:
  JUMP(pc->a);

L_TESTF:
L_TESTT: {
  const RValue& v = R[pc->b];
  bool truth;
  if (v.kind == RValue::Real) [[likely]]
    truth = isTrue(v.real);
  else if (!test(*f, pc, truth))
    goto failed;
  // TESTF jumps when the value is false and TESTT when it is true. For example, a real 0 under
  // TESTF jumps to a.
  if (truth == (pc->op == Op::TESTT)) JUMP(pc->a);
  NEXT();
}

L_CALLB:
  // The built-in's result lands in register a, and nothing it returns is checked here.
  callBuiltin(*f, pc);
  NEXT();

L_CALLS: {
  // A script index with no compiled code fails the calling code right here.
  CScript* script = rt_.scripts.ScriptAt(pc->b);
  // A script that cannot run makes the call fail as it stands.
  if (!script || !script->code || !script->code->compiled()) [[unlikely]]
    goto failed;
  if (tooDeep()) goto failed;
  // The call instruction is saved so that RET can resume the caller after it.
  f->pc = pc;
  ENTER(&callFrom(*f, pc, *script));
  // The callee starts at its first instruction, with its own registers and argument slots.
  pc = code;
  DISPATCH();
}

L_RET:
  // Returning from the entry frame hands control back to C++. The caller (execute or callScript)
  // reads register 0 and pops the frame. Otherwise returnTo drops the callee, and NEXT steps past
  // the saved call instruction.
  if (depth_ - 1 == entry) return true;
  returnTo(*f);
  ENTER(frames_[depth_ - 1].get());
  pc = f->pc;
  NEXT();

  // Both reals: the step and the test at once. Anything else runs them as the two instructions
  // they are.
L_STEPLT: {
  // The instruction is a step, R[a] += reals[c], fused with the JLT…T that follows it. The bound
  // of that JLT is a constant when it is JLTKT and a register otherwise.
  RValue& v = R[pc->a];
  const Instr* test = pc + 1;
  if (v.kind == RValue::Real) [[likely]] {
    const RValue* bound = test->op == Op::JLTKT ? nullptr : &R[test->c];
    if (!bound || bound->kind == RValue::Real) [[likely]] {
      double next = v.real + reals[pc->c];
      v.assignReal(next);
      // realBinary overwrites `next` with the comparison result, 1 or 0. v has already received
      // the stepped value. For example, with v = 3, a step of 1 and a bound of 5, v becomes 4, 4 <
      // 5 gives 1, and the loop jumps.
      realBinary(TokLess, next, bound ? bound->real : reals[test->c]);
      if (next != 0) JUMP(test->a);
      // Setting pc to the test and then calling NEXT skips past the test when the loop ends.
      pc = test;
      NEXT();
    }
  }
  // The fallback runs the step as ADDK, whose NEXT lands on the test instruction. ADDK reads
  // register b and writes register a, so the two must name the same register here.
  goto L_ADDK;
}

L_REPINIT:
  // repeatCount writes the count into the register that REPNEXT counts down.
  if (!repeatCount(*f, pc)) goto failed;
  NEXT();

L_REPNEXT: {
  RValue& left = R[pc->a];
  // With a count of 3, the body runs three times (3→2, 2→1, 1→0). At 0 the loop jumps to b.
  if (left.real <= 0) JUMP(pc->b);
  left.real -= 1;
  NEXT();
}

L_WITHBEGIN:
  // withBegin returns −1 for an error, 0 when there is no instance (skip to c), and 1 to run the
  // body.
  switch (withBegin(*f, pc)) {
    case -1:
      goto failed;
    case 0:
      JUMP(pc->c);
    default:
      NEXT();
  }

L_WITHNEXT:
  if (withNext(*f, pc->a)) JUMP(pc->b);
  NEXT();

L_WITHBREAK:
  if (withEnd(*f, pc->a)) JUMP(pc->b);
  NEXT();

L_CASE: {
  bool same;
  // When the value matches this case, control jumps to the case's body at a.
  if (!sameCase(*f, pc, same)) goto failed;
  if (same) JUMP(pc->a);
  NEXT();
}

L_GLOBALVAR:
  declareGlobals(*f, pc);
  NEXT();

L_FAIL:
  // The message comes from the program's message table, and the position from this instruction's
  // entry in `positions`.
  fail(*f, f->program->positions[static_cast<std::size_t>(pc - code)].at,
       f->program->messages[static_cast<std::size_t>(pc->a)]);
  goto failed;

  // Two reals take the operator's quick path (an unwritten local is not a real); the rest, and a
  // zero divisor, the full rules.
#define TESSALY_BINARY(name, token)                                                            \
  L_##name : {                                                                                 \
    const RValue& l = R[pc->b];                                                                \
    const RValue& r = R[pc->c];                                                                \
    double v = l.real;                                                                         \
    if (l.kind == RValue::Real && r.kind == RValue::Real && realBinary(token, v, r.real)) [[likely]] { \
      R[pc->a].assignReal(v);                                                                  \
      if (pc->flags & kToResult) R[0].assignReal(v);                                           \
      NEXT();                                                                                  \
    }                                                                                          \
    if (!binary(*f, pc, token, nullptr, R[pc->a])) goto failed;                                \
    NEXT();                                                                                    \
  }                                                                                            \
  L_##name##K : {                                                                              \
    const RValue& l = R[pc->b];                                                                \
    double v = l.real;                                                                         \
    if (l.kind == RValue::Real && realBinary(token, v, reals[pc->c])) [[likely]] {            \
      R[pc->a].assignReal(v);                                                                  \
      if (pc->flags & kToResult) R[0].assignReal(v);                                           \
      NEXT();                                                                                  \
    }                                                                                          \
    if (!binary(*f, pc, token, &reals[pc->c], R[pc->a])) goto failed;                          \
    NEXT();                                                                                    \
  }
  // realBinary can refuse a pair of reals, such as a zero divisor, and so can a non-real operand.
  // In both cases `binary` applies the full rules. The K form passes a pointer to its constant so
  // that `binary` can see it.
  TESSALY_BINARY_OPERATORS(TESSALY_BINARY)
#undef TESSALY_BINARY

  // Compare and jump: the F forms jump when the comparison does not hold, the T forms when it does.
#define TESSALY_COMPARE_JUMP(label, token, right, rightIsReal, constant, jumpWhen) \
  label : {                                                                        \
    const RValue& l = R[pc->b];                                                    \
    double v = l.real;                                                             \
    bool holds;                                                                    \
    if (l.kind == RValue::Real && (rightIsReal)) [[likely]] {                      \
      realBinary(token, v, right);                                                 \
      holds = v != 0;                                                              \
    } else if (!compare(*f, pc, token, constant, holds)) {                         \
      goto failed;                                                                 \
    }                                                                              \
    if (holds == (jumpWhen)) JUMP(pc->a);                                          \
    NEXT();                                                                        \
  }
#define TESSALY_COMPARE(name, token)                                                                     \
  TESSALY_COMPARE_JUMP(L_J##name##F, token, R[pc->c].real, R[pc->c].kind == RValue::Real, nullptr, false) \
  TESSALY_COMPARE_JUMP(L_J##name##KF, token, reals[pc->c], true, &reals[pc->c], false)                     \
  TESSALY_COMPARE_JUMP(L_J##name##T, token, R[pc->c].real, R[pc->c].kind == RValue::Real, nullptr, true)  \
  TESSALY_COMPARE_JUMP(L_J##name##KT, token, reals[pc->c], true, &reals[pc->c], true)
  TESSALY_COMPARISONS(TESSALY_COMPARE)
#undef TESSALY_COMPARE
#undef TESSALY_COMPARE_JUMP

failed:
  // The frames above `entry` are popped and each script's name is prepended to the error. The
  // entry frame stays for execute or callScript to pop.
  unwind(entry);
  return false;

#undef DISPATCH
#undef NEXT
#undef JUMP
#undef ENTER
#undef TO_RESULT
}

}  // namespace tessaly::script
