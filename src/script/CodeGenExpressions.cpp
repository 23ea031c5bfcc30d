/*
 * Turns expression trees into register bytecode. Register 0 holds the result, registers 1..n hold
 * the variables reached through the `local` reference, and temporaries are handed out above them.
 * Each method ending in To computes a value into a given register, and most of them restore
 * nextTemp_ on return, so temporaries are reused like a stack. Variable accesses become sites
 * recorded in the program and read by an opcode chosen from where they live. A real constant on
 * the right of an operator selects the K opcode form, and comparisons that decide a jump fuse into
 * compare-and-jump opcodes.
 */
#include <algorithm>

#include "script/CodeGen.h"
#include "script/FunctionRegistry.h"
#include "script/Routing.h"
#include "script/VariableNames.h"

namespace tessaly::script {

namespace {

// The opcode of a binary operator in its register form; the K form follows it.
Op binaryOpcode(std::int32_t token) {
  switch (token) {
#define TESSALY_BINARY(name, tok) \
  case tok:                       \
    return Op::name;
    TESSALY_BINARY_OPERATORS(TESSALY_BINARY)
#undef TESSALY_BINARY
    case TokAssign:
      return Op::EQ;  // `=` inside an expression compares
    default:
      // Op::Count means no opcode; binaryTo reports it as an internal error.
      return Op::Count;
  }
}

// The fused compare-and-jump of a comparison token: J<op>F, then J<op>KF, J<op>T, J<op>KT.
Op comparisonJump(std::int32_t token) {
  switch (token) {
#define TESSALY_COMPARE(name, tok) \
  case tok:                        \
    return Op::J##name##F;
    TESSALY_COMPARISONS(TESSALY_COMPARE)
#undef TESSALY_COMPARE
    case TokAssign:
      return Op::JEQF;
    default:
      return Op::Count;
  }
}

// Depends on the order of the Op enumerators.
Op offset(Op op, int by) { return static_cast<Op>(static_cast<int>(op) + by); }

}  // namespace

std::unique_ptr<Program> generateCode(const RToken& root, bool isExpression, const VariableNames& names) {
  auto program = std::make_unique<Program>();
  CodeGen(names, *program).generate(root, isExpression);
  return program;
}

void CodeGen::generate(const RToken& root, bool isExpression) {
  collectLocals(root);
  // With two locals, registers 1 and 2 are theirs, and temporaries start at 3.
  nextTemp_ = 1 + static_cast<std::int32_t>(p_.localIds.size());
  p_.registerCount = nextTemp_;
  if (isExpression)
    valueTo(root, 0, 0);
  else if (root.kind == NodeBlock)
    statement(root);
  else if (root.kind != NodeEmptyProgram)
    fail("This is not a program.", root.position);
  // RET is appended in every case, even after a FAIL.
  emit(Op::RET);
}

// Every variable the code reaches through the constant reference `local` gets a register.
void CodeGen::collectLocals(const RToken& n) {
  // An explicit stack replaces recursion. Children are pushed in reverse so they are visited in
  // source order, and locals get registers in order of first appearance.
  std::vector<const RToken*> pending{&n};
  while (!pending.empty()) {
    const RToken& t = *pending.back();
    pending.pop_back();
    const bool local =
        isPlainLocal(t) || (t.kind == NodeVariable && isRealConstant(t.children[0]) && t.children[0].value.real == kLocal);
    if (local && std::find(p_.localIds.begin(), p_.localIds.end(), t.id) == p_.localIds.end()) p_.localIds.push_back(t.id);
    for (auto it = t.children.rbegin(); it != t.children.rend(); ++it) pending.push_back(&*it);
  }
}

std::int32_t CodeGen::localRegister(std::int32_t id) const {
  // Locals sit at 1 plus their index, after the result register 0.
  return 1 + static_cast<std::int32_t>(std::find(p_.localIds.begin(), p_.localIds.end(), id) - p_.localIds.begin());
}

std::int32_t CodeGen::temp() {
  const std::int32_t r = nextTemp_++;
  // registerCount keeps the highest register reached, so later restores of nextTemp_ do not shrink
  // it.
  p_.registerCount = std::max(p_.registerCount, nextTemp_);
  return r;
}

std::size_t CodeGen::emit(Op op, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::uint16_t flags,
                          InstrPositions at) {
  p_.code.push_back({op, 0, flags, a, b, c, d});
  // Kept parallel to code: one positions entry per instruction.
  p_.positions.push_back(at);
  return p_.code.size() - 1;
}

void CodeGen::patch(std::size_t jump, std::size_t target) {
  Instr& i = p_.code[jump];
  const auto t = static_cast<std::int32_t>(target);
  // The jump target field depends on the opcode: b for REPNEXT, WITHNEXT and WITHBREAK, c for
  // WITHBEGIN, a for the rest.
  switch (i.op) {
    case Op::REPNEXT:
    case Op::WITHNEXT:
    case Op::WITHBREAK:
      i.b = t;
      break;
    case Op::WITHBEGIN:
      i.c = t;
      break;
    default:
      i.a = t;
  }
}

void CodeGen::fail(std::string_view message, std::int32_t position) {
  p_.messages.emplace_back(message);
  // The FAIL instruction carries the index of its message; generation goes on after it.
  emit(Op::FAIL, static_cast<std::int32_t>(p_.messages.size() - 1), 0, 0, 0, 0, {position, 0, 0});
}

std::int32_t CodeGen::constant(const RValue& value) {
  // Constants are not shared: every call appends a new entry.
  p_.constants.push_back(value);
  return static_cast<std::int32_t>(p_.constants.size() - 1);
}

std::int32_t CodeGen::real(double value) {
  p_.reals.push_back(value);
  return static_cast<std::int32_t>(p_.reals.size() - 1);
}

std::int32_t CodeGen::siteOf(const RToken& n) {
  Site s;
  s.id = n.id;
  s.position = n.position;
  if (n.kind == NodeConstantVariable) {
    s.reference = n.instance;
  } else {
    const RToken& instance = n.children[0];
    if (isRealConstant(instance))
      s.reference = toInt32(instance.value.real);
    else
      s.computedInstance = true;
    s.instancePosition = instance.position;
    s.indices = static_cast<std::uint8_t>(n.children.size() - 1);
    for (std::size_t k = 1; k < n.children.size(); ++k) s.indexPositions[k - 1] = n.children[k].position;
  }
  const BuiltinVariable* builtin = names_.builtin(s.id);
  // A computed instance goes to Anywhere. For a constant reference to self or the implicit
  // instance, ids at or above kBuiltinRoutingBound are user variables; below it, builtins with an
  // argument slot read that slot and the others go to Builtin.
  if (s.computedInstance) {
    s.where = Where::Anywhere;
  } else if (s.reference == kLocal) {
    s.where = Where::Local;
    s.slot = localRegister(s.id);
  } else if (s.reference == kGlobal) {
    s.where = Where::Global;
  } else if (s.reference == kImplicitInstance || s.reference == kSelf) {
    if (s.id >= kBuiltinRoutingBound)
      s.where = s.reference == kSelf ? Where::Self : Where::Implicit;
    else if (builtin && builtin->argumentSlot >= 0)
      s.where = Where::Argument, s.slot = builtin->argumentSlot;
    else
      s.where = Where::Builtin;
  }
  p_.sites.push_back(s);
  return static_cast<std::int32_t>(p_.sites.size() - 1);
}

std::int32_t CodeGen::operand(const RToken& n) {
  // A plain local needs no instruction: its own register is the operand.
  if (isPlainLocal(n)) return localRegister(n.id);
  const std::int32_t r = temp();
  valueTo(n, r, 0);
  return r;
}

std::int32_t CodeGen::checkedOperand(const RToken& n) {
  const std::int32_t r = operand(n);
  // The CHECK follows the operand, since only a local can be unwritten without an instruction
  // having run.
  if (isPlainLocal(n)) emit(Op::CHECK, 0, r, 0, 0, 0, {n.position, n.position, 0});
  return r;
}

void CodeGen::valueTo(const RToken& n, std::int32_t dest, std::uint16_t flags) {
  switch (n.kind) {
    case NodeConstant:
      emit(Op::LOADK, dest, constant(n.value), 0, 0, flags, {n.position, 0, 0});
      return;
    case NodeCall:
      callTo(n, dest);
      // A call computes into dest first; with kToResult it is also copied to register 0. The other
      // kinds receive the flag directly.
      if (flags & kToResult) emit(Op::MOVE, 0, dest);
      return;
    case NodeConstantVariable:
    case NodeVariable:
      variableTo(n, dest, flags);
      return;
    case NodeUnary:
      unaryTo(n, dest, flags);
      return;
    case NodeBinary:
      binaryTo(n, dest, flags);
      return;
    default:
      // An unexpected node emits a FAIL in place of a value.
      fail("(Sub-)expression expected.", n.position);
  }
}

void CodeGen::unaryTo(const RToken& n, std::int32_t dest, std::uint16_t flags) {
  const std::int32_t mark = nextTemp_;
  const RToken& child = n.children[0];
  Op op;
  switch (n.id) {
    case TokNot:
      op = Op::NOT;
      break;
    case TokMinus:
      op = Op::NEG;
      break;
    case TokPlus:
      op = Op::PLUS;
      break;
    case TokBitNot:
      op = Op::BNOT;
      break;
    default:
      fail("Internal error: unknown unary operator.", child.position);
      return;
  }
  const std::int32_t r = operand(child);
  emit(op, dest, r, 0, 0, flags, {child.position, child.position, 0});
  // Releases the operand's temporary once the instruction that uses it has been emitted.
  nextTemp_ = mark;
}

void CodeGen::binaryTo(const RToken& n, std::int32_t dest, std::uint16_t flags) {
  const Op op = binaryOpcode(n.id);
  const RToken& left = n.children[0];
  const RToken& right = n.children[1];
  if (op == Op::Count) {
    fail("Internal error: unknown binary operator.", right.position);
    return;
  }
  const std::int32_t mark = nextTemp_;
  const std::int32_t l = operand(left);
  if (isRealConstant(right)) {
    // The constant goes to the reals pool, and its index replaces the right register.
    emit(offset(op, 1), dest, l, real(right.value.real), 0, flags, {right.position, left.position, 0});
  } else {
    // The left operand's errors come before anything the right one runs.
    if (isPlainLocal(left) && !isQuiet(right)) emit(Op::CHECK, 0, l, 0, 0, 0, {left.position, left.position, 0});
    const std::int32_t r = operand(right);
    emit(op, dest, l, r, 0, flags, {right.position, left.position, right.position});
  }
  nextTemp_ = mark;
}

std::size_t CodeGen::conditionJump(const RToken& condition, bool whenTrue, std::uint8_t message) {
  const std::int32_t mark = nextTemp_;
  std::size_t jump;
  const Op compare = condition.kind == NodeBinary ? comparisonJump(condition.id) : Op::Count;
  if (compare != Op::Count) {
    const RToken& left = condition.children[0];
    const RToken& right = condition.children[1];
    // For example, `x < 3` with whenTrue false picks J<LT>F, and the constant then moves it on to
    // J<LT>KF.
    const Op op = offset(compare, whenTrue ? 2 : 0);
    const std::int32_t l = operand(left);
    if (isRealConstant(right)) {
      jump = emit(offset(op, 1), 0, l, real(right.value.real), 0, 0, {right.position, left.position, 0});
    } else {
      if (isPlainLocal(left) && !isQuiet(right)) emit(Op::CHECK, 0, l, 0, 0, 0, {left.position, left.position, 0});
      const std::int32_t r = operand(right);
      jump = emit(op, 0, l, r, 0, 0, {right.position, left.position, right.position});
    }
  } else {
    const std::int32_t r = operand(condition);
    jump = emit(whenTrue ? Op::TESTT : Op::TESTF, 0, r, 0, 0, 0, {condition.position, condition.position, 0});
    // A plain test carries the caller's message number in n.
    p_.code[jump].n = message;
  }
  nextTemp_ = mark;
  return jump;
}

void CodeGen::callTo(const RToken& n, std::int32_t dest) {
  const std::int32_t mark = nextTemp_;
  const auto count = static_cast<std::int32_t>(n.children.size());
  const std::int32_t base = nextTemp_;
  // All argument registers are reserved first, so temporaries of nested calls land above base ..
  // base + count - 1.
  for (std::int32_t i = 0; i < count; ++i) temp();
  for (std::int32_t i = 0; i < count; ++i) valueTo(n.children[static_cast<std::size_t>(i)], base + i, 0);
  // Script ids start at kScriptFunctionBase; CALLS gets the script's index counted from there.
  const bool script = n.id >= kScriptFunctionBase;
  const std::size_t call = emit(script ? Op::CALLS : Op::CALLB, dest, script ? n.id - kScriptFunctionBase : n.id, base,
                                0, 0, {n.position, 0, 0});
  // The argument count travels in n.
  p_.code[call].n = static_cast<std::uint8_t>(count);
  nextTemp_ = mark;
}

// The instance and indices of a variable, each checked before the next part runs anything, in
// the order a read or an assignment works them out.
CodeGen::Parts CodeGen::parts(const RToken& n, std::int32_t site) {
  // A copy: computing the parts adds sites, which may move the list.
  const bool computedInstance = p_.sites[static_cast<std::size_t>(site)].computedInstance;
  const std::size_t indices = n.children.size() - 1;
  Parts out;
  if (computedInstance) {
    // With a computed instance, the instance and every index go to consecutive registers, instance
    // first, for GETX.
    out.consecutive = true;
    out.first = nextTemp_;
    for (std::size_t k = 0; k < n.children.size(); ++k) temp();
    for (std::size_t k = 0; k < n.children.size(); ++k) {
      const auto r = out.first + static_cast<std::int32_t>(k);
      valueTo(n.children[k], r, 0);
      // After the instance comes CHECKREF, and after each index CHECKIDX; both are skipped when
      // the next part runs nothing.
      if (k + 1 < n.children.size() && !isQuiet(n.children[k + 1]))
        emit(k == 0 ? Op::CHECKREF : Op::CHECKIDX, site, r, static_cast<std::int32_t>(k) - 1);
    }
    return out;
  }
  // With a constant instance, only the indices need registers: the first index in first, the
  // second in second.
  out.first = operand(n.children[1]);
  if (indices > 1) {
    if (!isQuiet(n.children[2]))
      emit(Op::CHECKIDX, site, out.first, 0, 0, 0, {0, n.children[1].position, 0});
    out.second = operand(n.children[2]);
  }
  return out;
}

// GETA carries its argument slot as c, so the read takes no look at the site.
void CodeGen::plainRead(std::int32_t site, std::int32_t dest, std::uint16_t flags, std::int32_t position) {
  // Indexed by Where, so the order of this table must follow the order of Where's enumerators.
  static constexpr Op kRead[] = {Op::MOVE, Op::GETG, Op::GETI, Op::GETS, Op::GETA, Op::GETB, Op::GETR};
  const Site& s = p_.sites[static_cast<std::size_t>(site)];
  emit(kRead[static_cast<int>(s.where)], dest, site, s.slot, 0, flags, {position, 0, 0});
}

void CodeGen::variableTo(const RToken& n, std::int32_t dest, std::uint16_t flags) {
  const std::int32_t mark = nextTemp_;
  if (isPlainLocal(n)) {
    emit(Op::MOVE, dest, localRegister(n.id), 0, 0, flags, {n.position, n.position, 0});
    // Nothing was allocated, so there is no mark to restore.
    return;
  }
  const std::int32_t site = siteOf(n);
  // A copy: computing the parts adds sites, which may move the list.
  const Site s = p_.sites[static_cast<std::size_t>(site)];
  // A constant reference without indices needs no parts and reads straight from the site.
  if (!s.computedInstance && s.indices == 0) {
    plainRead(site, dest, flags, n.position);
    return;
  }
  const Parts at = parts(n, site);
  const std::size_t read =
      emit(at.consecutive ? Op::GETX : Op::GETE, dest, site, at.first, at.second, flags, {n.position, 0, 0});
  // The read learns the number of index registers from n.
  p_.code[read].n = s.indices;
  nextTemp_ = mark;
}

}  // namespace tessaly::script
