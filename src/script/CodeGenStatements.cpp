#include <algorithm>
#include <optional>

#include "script/CodeGen.h"

namespace tessaly::script {

namespace {

// The messages of TESTF and TESTT, in the order of the VM's table.
constexpr std::uint8_t kExpressionExpected = 0;
constexpr std::uint8_t kBooleanExpected = 1;

std::int32_t compoundToken(std::int32_t assignment) {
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

Op binaryOf(std::int32_t token) {
  switch (token) {
    case TokPlus:
      return Op::ADD;
    case TokMinus:
      return Op::SUB;
    case TokTimes:
      return Op::MUL;
    case TokDivide:
      return Op::DIV;
    case TokBitOr:
      return Op::BOR;
    case TokBitAnd:
      return Op::BAND;
    default:
      return Op::BXOR;
  }
}

Op withConstant(Op op) { return static_cast<Op>(static_cast<int>(op) + 1); }

// The plain writes by where the variable lives (Local is never used: locals are registers).
constexpr Op kWrite[] = {Op::MOVE, Op::SETG, Op::SETI, Op::SETS, Op::SETA, Op::SETB, Op::SETR};

}  // namespace

void CodeGen::statement(const RToken& n) {
  const std::int32_t mark = nextTemp_;
  switch (n.kind) {
    case NodeCall:
      callTo(n, resultTarget_);
      break;
    case NodeAssign:
      assignment(n);
      break;
    case NodeBlock:
      for (const RToken& s : n.children) statement(s);
      break;
    case TokIf:
      ifStatement(n);
      break;
    case TokWhile:
      whileStatement(n);
      break;
    case TokDo:
      doStatement(n);
      break;
    case TokFor:
      forStatement(n);
      break;
    case TokRepeat:
      repeatStatement(n);
      break;
    case TokWith:
      withStatement(n);
      break;
    case TokExit:
      emit(Op::RET);
      break;
    case TokReturn:
      returnStatement(n);
      break;
    case TokBreak:
      breakStatement();
      break;
    case TokContinue:
      continueStatement();
      break;
    case TokSwitch:
      switchStatement(n);
      break;
    case TokCase:
      fail("Case statement only allowed inside switch statement.", n.position);
      break;
    case TokDefault:
      fail("Default statement only allowed inside switch statement.", n.position);
      break;
    case TokVar:
      break;  // the compiler already made the locals
    case TokGlobalvar: {
      const auto first = static_cast<std::int32_t>(p_.globalIds.size());
      for (const RToken& name : n.children) p_.globalIds.push_back(name.id);
      emit(Op::GLOBALVAR, first, static_cast<std::int32_t>(n.children.size()));
      break;
    }
    default:
      fail("Statement expected.", n.position);
  }
  nextTemp_ = mark;
}

// The target's place is worked out first, then the value; a compound operator reads the current
// value after both. The assigned value also goes to the result register (a script without
// `return` gives back its last assignment), except in a for's init and step.
void CodeGen::assignment(const RToken& n) {
  const RToken& target = n.children[0];
  const RToken& value = n.children[1];
  const std::uint16_t result = resultTarget_ == 0 ? kToResult : 0;
  const bool plain = n.id == TokAssign;
  const Op op = plain ? Op::Count : binaryOf(compoundToken(n.id));
  if (isPlainLocal(target)) {
    const std::int32_t t = localRegister(target.id);
    if (plain)
      valueTo(value, t, result);
    else if (isRealConstant(value))
      emit(withConstant(op), t, t, real(value.value.real), 0, result | kCompound, {value.position, target.position, 0});
    else
      emit(op, t, t, operand(value), 0, result | kCompound, {value.position, target.position, value.position});
    return;
  }
  const std::int32_t site = siteOf(target);
  const Where where = p_.sites[static_cast<std::size_t>(site)].where;
  const bool located = target.kind == NodeVariable;
  if (located) {
    const Parts at = parts(target, site);
    emit(at.consecutive ? Op::LOCX : Op::LOCE, site, at.first, at.second);
  }
  const Op write = located ? Op::SETLOC : kWrite[static_cast<int>(where)];
  if (plain) {
    emit(write, site, operand(value), 0, 0, result, {n.position, value.position, 0});
    return;
  }
  // The value's own errors, an unwritten local's included, come before the target's.
  const bool constantValue = isRealConstant(value);
  const std::int32_t v = constantValue ? real(value.value.real) : checkedOperand(value);
  const std::int32_t t = temp();
  // The current value is the code's result should the operator fail.
  if (located)
    emit(Op::GETLOC, t, site, 0, 0, result, {target.position, 0, 0});
  else
    plainRead(site, t, result, target.position);
  emit(constantValue ? withConstant(op) : op, t, t, v, 0, 0, {value.position, 0, 0});
  emit(write, site, t, 0, 0, result, {n.position, 0, 0});
}

void CodeGen::ifStatement(const RToken& n) {
  const std::size_t toElse = conditionJump(n.children[0], false, kExpressionExpected);
  statement(n.children[1]);
  if (n.children.size() > 2) {
    const std::size_t toEnd = emit(Op::JMP);
    patch(toElse, here());
    statement(n.children[2]);
    patch(toEnd, here());
  } else {
    patch(toElse, here());
  }
}

void CodeGen::whileStatement(const RToken& n) {
  const std::size_t toTest = emit(Op::JMP);
  const std::size_t body = here();
  breakables_.emplace_back(Breakable::Loop);
  statement(n.children[1]);
  const Breakable loop = std::move(breakables_.back());
  breakables_.pop_back();
  patch(toTest, here());
  for (const std::size_t c : loop.continues) patch(c, here());
  patch(conditionJump(n.children[0], true, kBooleanExpected), body);
  for (const std::size_t b : loop.breaks) patch(b, here());
}

// The condition after the body: false repeats.
void CodeGen::doStatement(const RToken& n) {
  const std::size_t body = here();
  breakables_.emplace_back(Breakable::Loop);
  statement(n.children[0]);
  const Breakable loop = std::move(breakables_.back());
  breakables_.pop_back();
  for (const std::size_t c : loop.continues) patch(c, here());
  patch(conditionJump(n.children[1], false, kBooleanExpected), body);
  for (const std::size_t b : loop.breaks) patch(b, here());
}

// Init and step leave their values in a scratch register, not the result; a break or continue in
// them belongs to the statement around the for, as their outcome ends the for and passes outward.
void CodeGen::forStatement(const RToken& n) {
  const std::int32_t outer = resultTarget_;
  const std::int32_t scratch = temp();
  resultTarget_ = scratch;
  statement(n.children[0]);
  resultTarget_ = outer;
  const std::size_t toTest = emit(Op::JMP);
  const std::size_t body = here();
  breakables_.emplace_back(Breakable::Loop);
  statement(n.children[3]);
  const Breakable loop = std::move(breakables_.back());
  breakables_.pop_back();
  for (const std::size_t c : loop.continues) patch(c, here());
  resultTarget_ = scratch;
  statement(n.children[2]);
  resultTarget_ = outer;
  const std::size_t step = here() - 1;
  patch(toTest, here());
  const std::size_t test = conditionJump(n.children[1], true, kExpressionExpected);
  patch(test, body);
  fuseStep(step, test);
  for (const std::size_t b : loop.breaks) patch(b, here());
}

// `i += k` right before `i < k` or `i < n` on locals becomes one instruction; the test stays where
// it is for the first entry into the loop.
void CodeGen::fuseStep(std::size_t step, std::size_t test) {
  if (step + 1 != test) return;
  Instr& add = p_.code[step];
  const Instr& compare = p_.code[test];
  if (add.op != Op::ADDK || add.a != add.b || (add.flags & kToResult) || compare.b != add.a) return;
  if (compare.op == Op::JLTKT || (compare.op == Op::JLTT && compare.c != add.a)) add.op = Op::STEPLT;
}

void CodeGen::repeatStatement(const RToken& n) {
  const RToken& count = n.children[0];
  const std::int32_t counter = temp();
  emit(Op::REPINIT, counter, operand(count), 0, 0, 0, {count.position, count.position, 0});
  nextTemp_ = counter + 1;
  const std::size_t top = emit(Op::REPNEXT, counter);
  breakables_.emplace_back(Breakable::Loop);
  statement(n.children[1]);
  const Breakable loop = std::move(breakables_.back());
  breakables_.pop_back();
  emit(Op::JMP, static_cast<std::int32_t>(top));
  for (const std::size_t c : loop.continues) patch(c, top);
  patch(top, here());
  for (const std::size_t b : loop.breaks) patch(b, here());
}

void CodeGen::withStatement(const RToken& n) {
  const RToken& target = n.children[0];
  const std::int32_t level = withLevel_++;
  p_.withLevels = std::max(p_.withLevels, withLevel_);
  const std::int32_t mark = nextTemp_;
  const std::size_t begin =
      emit(Op::WITHBEGIN, level, operand(target), 0, 0, 0, {target.position, target.position, 0});
  nextTemp_ = mark;
  const std::size_t body = here();
  breakables_.emplace_back(Breakable::With, level);
  statement(n.children[1]);
  const Breakable with = std::move(breakables_.back());
  breakables_.pop_back();
  const std::size_t next = emit(Op::WITHNEXT, level, static_cast<std::int32_t>(body));
  for (const std::size_t c : with.continues) patch(c, next);
  patch(begin, here());
  for (const std::size_t b : with.breaks) patch(b, here());
  --withLevel_;
}

// The labels up to the first `default` are tried in order; the body runs from the label found,
// through later labels.
void CodeGen::switchStatement(const RToken& n) {
  const std::int32_t value = checkedOperand(n.children[0]);
  std::vector<std::pair<std::size_t, std::size_t>> cases;  // CASE instruction, body statement
  std::optional<std::size_t> byDefault;
  std::size_t statements = 0;
  for (std::size_t i = 1; i < n.children.size(); ++i) {
    const RToken& s = n.children[i];
    if (s.kind == TokDefault) {
      if (!byDefault) byDefault = statements;
    } else if (s.kind == TokCase) {
      if (byDefault) continue;
      const std::int32_t mark = nextTemp_;
      const RToken& label = s.children[0];
      cases.emplace_back(emit(Op::CASE, 0, value, operand(label), 0, 0, {label.position, 0, label.position}),
                         statements);
      nextTemp_ = mark;
    } else {
      ++statements;
    }
  }
  const std::size_t toDefault = emit(Op::JMP);
  std::vector<std::size_t> starts;
  breakables_.emplace_back(Breakable::Switch);
  for (std::size_t i = 1; i < n.children.size(); ++i) {
    const RToken& s = n.children[i];
    if (s.kind == TokCase || s.kind == TokDefault) continue;
    starts.push_back(here());
    statement(s);
  }
  const Breakable body = std::move(breakables_.back());
  breakables_.pop_back();
  starts.push_back(here());
  for (const auto& [jump, at] : cases) patch(jump, starts[at]);
  patch(toDefault, starts[byDefault.value_or(statements)]);
  for (const std::size_t b : body.breaks) patch(b, here());
}

// Through the enclosing withs to the innermost loop or switch: a with over several instances ends
// there, one over a single instance passes the break on.
void CodeGen::breakStatement() {
  for (auto it = breakables_.rbegin(); it != breakables_.rend(); ++it) {
    if (it->kind == Breakable::With) {
      it->breaks.push_back(emit(Op::WITHBREAK, it->withLevel));
      continue;
    }
    it->breaks.push_back(emit(Op::JMP));
    return;
  }
  emit(Op::RET);  // at the top, break ends the code
}

void CodeGen::continueStatement() {
  for (auto it = breakables_.rbegin(); it != breakables_.rend(); ++it) {
    if (it->kind == Breakable::Switch) continue;
    it->continues.push_back(emit(Op::JMP));
    return;
  }
  emit(Op::RET);
}

void CodeGen::returnStatement(const RToken& n) {
  valueTo(n.children[0], resultTarget_, 0);
  emit(Op::RET);
}

}  // namespace tessaly::script
