/*
 * Walks the compiled tree once, children before parents. Unary and binary operators whose operands
 * are all constants fold into one constant node. A variable with a constant instance and no index
 * becomes a kind-8 node. Names declared by `var` are collected as the walk reaches them, and later
 * implicit uses of those ids are switched to the local reference. An operator error or a tree that
 * is too deep reports an error and ends the walk with false.
 */
#include <algorithm>

#include "script/Compiler.h"
#include "script/Operators.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

class Simplifier {
 public:
  Simplifier(Runtime& rt, const CCode& code) : rt_(rt), code_(code) {}

  // Children first, in order, so a `var` marks only the uses that follow it in this walk.
  bool walk(RToken& n, int depth = 0) {
    // Checked before the children, so recursion stops once the depth passes 2 * kMaxNesting.
    if (depth > 2 * kMaxNesting) return error(n.position, kNestedTooDeeply);
    for (RToken& child : n.children)
      if (!walk(child, depth + 1)) return false;
    switch (n.kind) {
      case TokVar:
        // Entries are never removed, so a `var` inside a block still marks uses after that block
        // ends.
        for (const RToken& name : n.children) locals_.push_back(name.id);
        return true;
      case NodeVariable: return variable(n);
      case NodeUnary: return foldUnary(n);
      case NodeBinary: return foldBinary(n);
      default: return true;
    }
  }

 private:
  bool variable(RToken& n) {
    RToken& instance = n.children[0];
    if (instance.kind != NodeConstant) return true;
    if (instance.value.isReal() && instance.value.real == kImplicitInstance &&
        std::find(locals_.begin(), locals_.end(), n.id) != locals_.end())
      instance.value.real = -7;  // local
    // An indexed variable keeps its general form; only its instance child may have changed.
    if (n.children.size() > 1) return true;
    if (instance.value.isString()) return error(instance.position, "Left hand side must be a real value.");
    n.kind = NodeConstantVariable;
    // Rounded to the nearest integer with ties to even, so an instance of 2.5 gives 2.
    n.instance = toInt32(instance.value.real);
    n.children.clear();
    return true;
  }

  bool foldUnary(RToken& n) {
    if (n.children[0].kind != NodeConstant) return true;
    RValue v = n.children[0].value;
    // `v` starts as the operand and is updated in place; a non-null return is the error message.
    if (const char* message = applyUnary(n.id, v)) return error(n.children[0].position, message);
    toConstant(n, std::move(v));
    return true;
  }

  bool foldBinary(RToken& n) {
    if (n.children[0].kind != NodeConstant || n.children[1].kind != NodeConstant) return true;
    RValue v = n.children[0].value;
    if (const char* message = applyBinary(n.id, v, n.children[1].value)) return error(n.children[1].position, message);
    toConstant(n, std::move(v));
    return true;
  }

  static void toConstant(RToken& n, RValue value) {
    n.kind = NodeConstant;
    n.value = std::move(value);
    n.children.clear();
  }

  bool error(std::int32_t at, std::string_view message) {
    ReportCodeError(rt_, code_, at, message);
    return false;
  }

  Runtime& rt_;
  const CCode& code_;
  std::vector<std::int32_t> locals_;
};

}  // namespace

bool simplifyTree(Runtime& rt, const CCode& code, RToken& root) { return Simplifier(rt, code).walk(root); }

}  // namespace tessaly::script
