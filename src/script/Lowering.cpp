/*
 * Turns the parsed tree into executable nodes in one recursive walk, with one Lowering object per
 * call to lower. Expressions and statements are built through the node factories. Variables fixed
 * to the local reference get register slots, numbered in order of first appearance, and that id
 * list becomes the executable's localIds. A `for` that compares a local with a constant or local,
 * and whose step adds a constant to that same local, is built as a counted loop.
 */
#include <algorithm>
#include <optional>
#include <utility>

#include "script/Interpreter.h"
#include "script/NodeFactories.h"
#include "script/RToken.h"
#include "script/Routing.h"
#include "script/VariableNames.h"

namespace tessaly::script {

namespace {

class Lowering {
 public:
  explicit Lowering(const VariableNames& names) : names_(names) {}

  std::unique_ptr<Executable> program(const RToken& root, bool isExpression) {
    auto executable = std::make_unique<Executable>();
    if (isExpression)
      executable->expression = expression(root);
    else if (root.kind == NodeEmptyProgram)
      executable->program = makeBlock({});
    else if (root.kind == NodeBlock)
      executable->program = statement(root);
    else
      executable->program = makeStatementFailure("This is not a program.", root.position);
    // Moved only after the whole tree is walked, so every slot assigned anywhere in it is listed;
    // localIds[k] is the id held in register k.
    executable->localIds = std::move(localIds_);
    return executable;
  }

 private:
  std::vector<ExprPtr> expressions(const RToken& n, std::size_t first) {
    std::vector<ExprPtr> out;
    for (std::size_t i = first; i < n.children.size(); ++i) out.push_back(expression(n.children[i]));
    return out;
  }

  // A reference given by a constant real is decided here like a constant instance.
  VariableSite variableSite(const RToken& n) {
    VariableSite site;
    site.id = n.id;
    site.position = n.position;
    if (n.kind == NodeConstantVariable) {
      // A constant variable carries its instance reference in the node, so its site has no
      // instance expression and no indices.
      site.reference = n.instance;
    } else {
      const RToken& instance = n.children[0];
      // e.g. an instance written as the constant 3.0 becomes reference 3, with no instance node to
      // evaluate.
      if (instance.kind == NodeConstant && instance.value.isReal())
        site.reference = toInt32(instance.value.real);
      else
        site.instance = expression(instance);
      site.indices = expressions(n, 1);
    }
    // Only accesses fixed to the local reference get a register slot; a computed instance
    // expression leaves the site without one.
    if (!site.instance && site.reference == kLocal) site.slot = slotOf(site.id);
    if (const BuiltinVariable* builtin = names_.builtin(site.id)) site.argument = builtin->argumentSlot;
    return site;
  }

  std::int32_t slotOf(std::int32_t id) {
    const auto at = std::find(localIds_.begin(), localIds_.end(), id);
    if (at != localIds_.end()) return static_cast<std::int32_t>(at - localIds_.begin());
    // New ids are appended, so slots are positions in first-seen order: locals a, b, a get slots
    // 0, 1, 0.
    localIds_.push_back(id);
    return static_cast<std::int32_t>(localIds_.size() - 1);
  }

  ExprPtr expression(const RToken& n) {
    switch (n.kind) {
      case NodeConstant:
        return makeConstant(n.value, n.position);
      case NodeCall:
        return makeCall(n.id, expressions(n, 0), n.position);
      case NodeConstantVariable:
      case NodeVariable:
        return makeVariableRead(variableSite(n));
      case NodeUnary:
        return makeUnary(n.id, expression(n.children[0]), n.position);
      case NodeBinary:
        return makeBinary(n.id, expression(n.children[0]), expression(n.children[1]), n.position);
      default:
        return makeExpressionFailure("(Sub-)expression expected.", n.position);
    }
  }

  static bool isPlainLocal(const RToken& n) { return n.kind == NodeConstantVariable && n.instance == kLocal; }
  static bool isRealConstant(const RToken& n) { return n.kind == NodeConstant && n.value.isReal(); }

  // The counter of a `for` whose condition and step have the shapes a counted loop runs directly.
  std::optional<Counter> counterOf(const RToken& condition, const RToken& step) {
    if (condition.kind != NodeBinary || step.kind != NodeAssign) return std::nullopt;
    if (condition.id != TokLess && condition.id != TokLessEqual && condition.id != TokGreater &&
        condition.id != TokGreaterEqual && condition.id != TokNotEqual)
      return std::nullopt;
    if (step.id != TokAddAssign && step.id != TokSubAssign) return std::nullopt;
    // Only the condition's left side can be the counter, so `10 > i` is not built as a counted
    // loop.
    const RToken& counted = condition.children[0];
    const RToken& limit = condition.children[1];
    const RToken& target = step.children[0];
    const RToken& amount = step.children[1];
    if (!isPlainLocal(counted) || !isPlainLocal(target) || target.id != counted.id || !isRealConstant(amount))
      return std::nullopt;
    Counter counter;
    // The condition was lowered before this call and already gave these locals slots, so slotOf
    // finds them rather than adding new ones.
    if (isPlainLocal(limit))
      counter.limitSlot = slotOf(limit.id);
    else if (isRealConstant(limit))
      counter.limit = limit.value.real;
    else
      return std::nullopt;
    // e.g. `for (i = 9; i >= 0; i -= 1)` gives op TokGreaterEqual, constant limit 0 and step -1.
    counter.slot = slotOf(counted.id);
    counter.op = condition.id;
    // x - c and x + (-c) are the same double.
    counter.step = step.id == TokAddAssign ? amount.value.real : -amount.value.real;
    return counter;
  }

  std::vector<StmtPtr> statements(const RToken& n, std::size_t first) {
    std::vector<StmtPtr> out;
    for (std::size_t i = first; i < n.children.size(); ++i) out.push_back(statement(n.children[i]));
    return out;
  }

  StmtPtr switchStatement(const RToken& n) {
    std::vector<SwitchLabel> labels;
    std::vector<StmtPtr> body;
    // Child 0 is the switched value. Each label records the body index where its statements start,
    // so `case 1: a; b; case 2: c` gives labels at 0 and 2 over the body a, b, c.
    for (std::size_t i = 1; i < n.children.size(); ++i) {
      const RToken& s = n.children[i];
      // Labels do not become statements, and a default label is stored with a null expression.
      if (s.kind == TokCase)
        labels.push_back({expression(s.children[0]), body.size()});
      else if (s.kind == TokDefault)
        labels.push_back({nullptr, body.size()});
      else
        body.push_back(statement(s));
    }
    return makeSwitch(expression(n.children[0]), std::move(labels), std::move(body));
  }

  StmtPtr statement(const RToken& n) {
    const auto& c = n.children;
    switch (n.kind) {
      case NodeCall:
        return makeExpressionStatement(expression(n));
      case NodeAssign:
        return makeAssignment(n.id, variableSite(c[0]), expression(c[1]), n.position);
      case NodeBlock:
        return makeBlock(statements(n, 0));
      case TokIf:
        return makeIf(expression(c[0]), statement(c[1]), c.size() > 2 ? statement(c[2]) : nullptr);
      case TokWhile:
        return makeWhile(expression(c[0]), statement(c[1]));
      case TokDo:
        return makeDo(statement(c[0]), expression(c[1]));
      case TokFor: {
        StmtPtr init = statement(c[0]);
        ExprPtr condition = expression(c[1]);
        StmtPtr step = statement(c[2]);
        StmtPtr body = statement(c[3]);
        // The general nodes are built even for a counted loop, because it falls back on them
        // whenever the counter is not a real.
        if (const std::optional<Counter> counter = counterOf(c[1], c[2]))
          return makeCountedFor(std::move(init), std::move(condition), std::move(step), std::move(body), *counter);
        return makeFor(std::move(init), std::move(condition), std::move(step), std::move(body));
      }
      case TokRepeat:
        return makeRepeat(expression(c[0]), statement(c[1]));
      case TokWith:
        return makeWith(expression(c[0]), statement(c[1]));
      case TokExit:
        // exit, break and continue become nodes that yield only their result code, which the
        // enclosing loops act on.
        return makeResultCode(kExit);
      case TokReturn:
        return makeReturn(expression(c[0]));
      case TokBreak:
        return makeResultCode(kBreak);
      case TokContinue:
        return makeResultCode(kContinue);
      case TokSwitch:
        return switchStatement(n);
      // A case or default reaching here is outside any switch, because switchStatement takes in
      // its own labels.
      case TokCase:
        return makeStatementFailure("Case statement only allowed inside switch statement.", n.position);
      case TokDefault:
        return makeStatementFailure("Default statement only allowed inside switch statement.", n.position);
      case TokVar:
        // `var` does nothing when run; its locals get slots only where they are read or written.
        return makeResultCode(kNormal);
      case TokGlobalvar: {
        std::vector<std::int32_t> ids;
        // Each child is a declared name, and only its id is kept for the node.
        for (const RToken& name : c) ids.push_back(name.id);
        return makeGlobalvar(std::move(ids));
      }
      default:
        return makeStatementFailure("Statement expected.", n.position);
    }
  }

  const VariableNames& names_;
  std::vector<std::int32_t> localIds_;
};

}  // namespace

std::unique_ptr<Executable> lower(const RToken& root, bool isExpression, const VariableNames& names) {
  return Lowering(names).program(root, isExpression);
}

}  // namespace tessaly::script
