#include "script/Interpreter.h"

#include <memory>

#include "base/StackGuard.h"

#include "script/Names.h"
#include "script/Operators.h"
#include "script/Routing.h"
#include "script/Runtime.h"

namespace tessaly::script {

namespace {

CVariableList& createLocals(AccessContext& ctx);

// Stack kept free below the deepest script call for reporting the error and unwinding.
constexpr std::size_t kStackReserve = std::size_t{1} << 20;

// One execution of one piece of code: its instances, its locals and where errors point.
class Execution {
 public:
  Execution(Runtime& rt, const CCode& code, world::CInstance* self, world::CInstance* other)
      : rt_(rt), code_(code), access_{self, other, nullptr} {}
  ~Execution() { delete access_.locals; }

  int program(const RToken& root, RValue& result) {
    switch (root.kind) {
      case NodeEmptyProgram: return kNormal;
      case NodeBlock: return statement(root, result);
      default: return fail(root.position, "This is not a program.");
    }
  }

  bool evaluate(const RToken& n, RValue& out) {
    switch (n.kind) {
      case NodeConstant: out = n.value; return true;
      case NodeCall: return call(n, out) == kNormal;
      case NodeConstantVariable: return read(n, n.instance, 0, out);
      case NodeVariable: return readVariable(n, out);
      case NodeUnary: {
        if (!evaluate(n.children[0], out)) return false;
        if (const char* message = applyUnary(n.id, out)) return fail(n.children[0].position, message) != kError;
        return true;
      }
      case NodeBinary: {
        if (!evaluate(n.children[0], out)) return false;
        RValue right;
        if (!evaluate(n.children[1], right)) return false;
        if (out.kind == RValue::Real && right.kind == RValue::Real && realBinary(n.id, out.real, right.real))
          return true;
        if (const char* message = applyBinary(n.id, out, right)) return fail(n.children[1].position, message) != kError;
        return true;
      }
      default: return fail(n.position, "(Sub-)expression expected.") != kError;
    }
  }

  int statement(const RToken& n, RValue& result) {
    switch (n.kind) {
      case NodeCall: return call(n, result);
      case NodeAssign: return assign(n, result);
      case NodeBlock:
        for (const RToken& child : n.children)
          if (const int code = statement(child, result)) return code;
        return kNormal;
      case TokIf: {
        double condition;
        if (!realCondition(n.children[0], condition, "Expression expected")) return kError;
        if (isTrue(condition)) return statement(n.children[1], result);
        return n.children.size() > 2 ? statement(n.children[2], result) : kNormal;
      }
      case TokWhile:
        for (;;) {
          double condition;
          if (!realCondition(n.children[0], condition, "Boolean expression expected")) return kError;
          if (!isTrue(condition)) return kNormal;
          const int code = statement(n.children[1], result);
          if (code == kBreak) return kNormal;
          if (code == kError || code == kExit) return code;
        }
      case TokDo:
        for (;;) {
          const int code = statement(n.children[0], result);
          if (code == kBreak) return kNormal;
          if (code == kError || code == kExit) return code;
          double condition;
          if (!realCondition(n.children[1], condition, "Boolean expression expected")) return kError;
          if (isTrue(condition)) return kNormal;
        }
      case TokFor: return forLoop(n, result);
      case TokRepeat: {
        double count;
        if (!realCondition(n.children[0], count, "Repeat count must be a number")) return kError;
        for (std::int32_t i = 0, times = toInt32(count); i < times; ++i) {
          const int code = statement(n.children[1], result);
          if (code == kBreak) return kNormal;
          if (code == kError || code == kExit) return code;
        }
        return kNormal;
      }
      case TokWith: return with(n, result);
      case TokExit: return kExit;
      case TokReturn: return evaluate(n.children[0], result) ? kExit : kError;
      case TokBreak: return kBreak;
      case TokContinue: return kContinue;
      case TokSwitch: return switchStatement(n, result);
      case TokCase: return fail(n.position, "Case statement only allowed inside switch statement.");
      case TokDefault: return fail(n.position, "Default statement only allowed inside switch statement.");
      case TokVar: return kNormal;
      case TokGlobalvar:
        for (const RToken& name : n.children) rt_.globals.DeclareGlobal(name.id);
        return kNormal;
      default: return fail(n.position, "Statement expected.");
    }
  }

 private:
  // Both operands real: the common operators without the general checks. False leaves the rest
  // (errors, bitwise and shift operators) to applyBinary.
  static bool realBinary(std::int32_t op, double& l, double r) {
    constexpr double kEpsilon = 1e-13;
    switch (op) {
      case TokPlus: l += r; return true;
      case TokMinus: l -= r; return true;
      case TokTimes: l *= r; return true;
      case TokDivide:
        if (r == 0) return false;
        l /= r;
        return true;
      case TokLess: l = l - r < -kEpsilon ? 1 : 0; return true;
      case TokLessEqual: l = l - r <= kEpsilon ? 1 : 0; return true;
      case TokGreater: l = l - r > kEpsilon ? 1 : 0; return true;
      case TokGreaterEqual: l = l - r >= -kEpsilon ? 1 : 0; return true;
      case TokEqual: {
        const double d = l - r;
        l = d > -kEpsilon && d < kEpsilon ? 1 : 0;
        return true;
      }
      case TokNotEqual: {
        const double d = l - r;
        l = d < -kEpsilon || d > kEpsilon ? 1 : 0;
        return true;
      }
      case TokAnd: l = l >= 0.5 && r >= 0.5 ? 1 : 0; return true;
      case TokOr: l = l >= 0.5 || r >= 0.5 ? 1 : 0; return true;
      default: return false;
    }
  }

  // The list a variable of `reference` lives in when it lives in one (locals, globals, or the
  // user variables of self); nullptr for built-ins and for references resolved the general way.
  CVariableList* listOf(std::int32_t reference, std::int32_t id, bool create) {
    switch (reference) {
      case kLocal: return create ? &createLocals(access_) : access_.locals;
      case kGlobal: return &rt_.globals.list();
      case kImplicitInstance:
        if (rt_.globals.IsDeclaredGlobal(id)) return &rt_.globals.list();
        [[fallthrough]];
      case kSelf: return id >= kBuiltinRoutingBound && access_.self ? &access_.self->variables : nullptr;
      default: return nullptr;
    }
  }

  // A variable read once its reference and index are known: straight from its list or its
  // built-in getter where it can, the general routing (and its errors) otherwise.
  bool read(const RToken& n, std::int32_t reference, std::int32_t index, RValue& out) {
    if (const CVariableList* list = listOf(reference, n.id, false))
      if (const RValue* v = list->FindAt(n.id, index, n.hint)) {
        out = *v;
        return true;
      }
    if (n.id < kBuiltinRoutingBound && (reference == kImplicitInstance || reference == kSelf) && access_.self)
      if (const BuiltinVariable* b = rt_.names.builtin(n.id)) return b->get(rt_, access_.self, index, out);
    return readAt(n, reference, index, out);
  }

  int fail(std::int32_t position, std::string_view message) {
    ReportCodeError(rt_, code_, position, message);
    return kError;
  }

  bool realCondition(const RToken& expr, double& value, std::string_view message) {
    RValue v;
    if (!evaluate(expr, v)) return false;
    if (!v.isReal()) return fail(expr.position, message) != kError;
    value = v.real;
    return true;
  }

  int forLoop(const RToken& n, RValue& result) {
    RValue scratch;
    int last = statement(n.children[0], scratch);
    while (last == kNormal) {
      double condition;
      if (!realCondition(n.children[1], condition, "Expression expected")) return kError;
      if (!isTrue(condition)) return kNormal;
      const int code = statement(n.children[3], result);
      if (code == kBreak) return kNormal;
      if (code == kError || code == kExit) return code;
      last = statement(n.children[2], scratch);
    }
    return last;
  }

  // The reference and combined index of a variable node; false after an error.
  bool target(const RToken& n, std::int32_t& reference, std::int32_t& index) {
    index = 0;
    if (n.kind == NodeConstantVariable) {
      reference = n.instance;
      return true;
    }
    RValue v;
    if (!evaluate(n.children[0], v)) return false;
    if (!v.isReal()) return fail(n.children[0].position, "Wrong type of variable index") != kError;
    reference = toInt32(v.real);
    for (std::size_t k = 1; k < n.children.size(); ++k) {
      RValue i;
      if (!evaluate(n.children[k], i)) return false;
      if (!i.isReal()) return fail(n.children[k].position, "Wrong type of array index") != kError;
      const std::int64_t value = toInt64(i.real);
      if (value < 0) return fail(n.children[k].position, "Negative array index") != kError;
      if (value >= kArrayRowSize) return fail(n.children[k].position, "Array index >= 32000") != kError;
      index = k == 1 ? static_cast<std::int32_t>(value) : index * kArrayRowSize + static_cast<std::int32_t>(value);
    }
    return true;
  }

  bool readAt(const RToken& n, std::int32_t reference, std::int32_t index, RValue& out) {
    if (ReferenceGet(rt_, access_, reference, n.id, index, out)) return true;
    if (rt_.settings.uninitializedAsZero) {
      out = RValue(0.0);
      return true;
    }
    std::string message = "Unknown variable " + rt_.names.VariableNameOf(n.id);
    if (index != 0) message += " or array index out of bounds";
    return fail(n.position, message) != kError;
  }

  bool readVariable(const RToken& n, RValue& out) {
    std::int32_t reference, index;
    return target(n, reference, index) && read(n, reference, index, out);
  }

  int assign(const RToken& n, RValue& result) {
    const RToken& variable = n.children[0];
    std::int32_t reference, index;
    if (!target(variable, reference, index)) return kError;
    RValue value;
    if (!evaluate(n.children[1], value)) return kError;
    if (n.id == TokAssign) {
      result = std::move(value);
    } else {
      if (!read(variable, reference, index, result)) return kError;
      const std::int32_t op = compoundOperator(n.id);
      if (!(result.kind == RValue::Real && value.kind == RValue::Real && realBinary(op, result.real, value.real)))
        if (const char* message = applyBinary(op, result, value)) return fail(n.children[1].position, message);
    }
    if (CVariableList* list = listOf(reference, variable.id, true)) {
      list->SlotAt(variable.id, index, variable.hint) = result;
      return kNormal;
    }
    if (!ReferenceSet(rt_, access_, reference, variable.id, index, result, createLocals))
      return fail(n.position, "Cannot assign to the variable");
    return kNormal;
  }

  static std::int32_t compoundOperator(std::int32_t assignment) {
    switch (assignment) {
      case TokAddAssign: return TokPlus;
      case TokSubAssign: return TokMinus;
      case TokMulAssign: return TokTimes;
      case TokDivAssign: return TokDivide;
      case TokOrAssign: return TokBitOr;
      case TokAndAssign: return TokBitAnd;
      default: return TokBitXor;
    }
  }

  int call(const RToken& n, RValue& result) {
    RValue args[kMaxArguments];
    const auto argc = static_cast<int>(n.children.size());
    for (int i = 0; i < argc; ++i)
      if (!evaluate(n.children[static_cast<std::size_t>(i)], args[i])) return kError;
    if (n.id >= kScriptFunctionBase) {
      if (!CallScript(rt_, n.id - kScriptFunctionBase, access_.self, access_.other, result, args)) return kError;
      return kNormal;
    }
    RValue out;
    Call c{rt_, access_.self, access_.other, argc, args};
    rt_.functions.at(n.id).handler(c, out);
    result = std::move(out);
    return kNormal;
  }

  // Runs the body for one instance as self, with the current self as other.
  int withInstance(world::CInstance* instance, const RToken& body, RValue& result) {
    world::CInstance* const savedSelf = access_.self;
    world::CInstance* const savedOther = access_.other;
    access_.other = access_.self;
    access_.self = instance;
    const int code = statement(body, result);
    access_.self = savedSelf;
    access_.other = savedOther;
    return code;
  }

  int with(const RToken& n, RValue& result) {
    RValue v;
    if (!evaluate(n.children[0], v)) return kError;
    if (!v.isReal()) return fail(n.children[0].position, "Object id expected");
    const std::int32_t r = toInt32(v.real);
    const RToken& body = n.children[1];
    int code = kNormal;
    switch (r) {
      case kLocal: return fail(n.children[0].position, "Cannot use local in with statement.");
      case kGlobal: return fail(n.children[0].position, "Cannot use global in with statement.");
      case kNoone: return kNormal;
      case kOther: code = withInstance(access_.other, body, result); break;
      case kSelf:
      case kImplicitInstance: code = withInstance(access_.self, body, result); break;
      default:
        if (r >= world::kFirstInstanceId) {
          for (std::size_t i = 0; i < rt_.instances.count(); ++i) {
            world::CInstance& inst = rt_.instances.at(i);
            if (inst.id != r) continue;
            if (!inst.destroyed) code = withInstance(&inst, body, result);
            break;
          }
        } else {
          code = withEach(r, body, result);
        }
    }
    return code == kContinue ? kNormal : code;
  }

  // `all` or an object's family; the count is taken before the loop.
  int withEach(std::int32_t r, const RToken& body, RValue& result) {
    std::vector<world::CInstance*> targets;
    if (r == kAll) {
      for (std::size_t i = 0; i < rt_.instances.count(); ++i) targets.push_back(&rt_.instances.at(i));
    } else {
      const auto family = rt_.instances.family(r);
      targets.assign(family.begin(), family.end());
    }
    for (world::CInstance* inst : targets) {
      if (inst->destroyed) continue;
      const int code = withInstance(inst, body, result);
      if (code == kBreak) return kNormal;
      if (code == kError || code == kExit) return code;
    }
    return kNormal;
  }

  int switchStatement(const RToken& n, RValue& result) {
    RValue value;
    if (!evaluate(n.children[0], value)) return kError;
    std::size_t start = n.children.size();
    for (std::size_t i = 1; i < n.children.size(); ++i) {
      const RToken& s = n.children[i];
      if (s.kind == TokDefault) {
        start = i + 1;
        break;
      }
      if (s.kind != TokCase) continue;
      RValue label;
      if (!evaluate(s.children[0], label)) return kError;
      const bool match = value.kind == label.kind &&
                         (value.isReal() ? value.real == label.real : value.str.view() == label.str.view());
      if (match) {
        start = i + 1;
        break;
      }
    }
    for (std::size_t i = start; i < n.children.size(); ++i) {
      const RToken& s = n.children[i];
      if (s.kind == TokCase || s.kind == TokDefault) continue;
      const int code = statement(s, result);
      if (code == kBreak) return kNormal;
      if (code != kNormal) return code;
    }
    return kNormal;
  }

  Runtime& rt_;
  const CCode& code_;
  AccessContext access_;
};

CVariableList& createLocals(AccessContext& ctx) {
  if (!ctx.locals) ctx.locals = new CVariableList;
  return *ctx.locals;
}

}  // namespace

bool ExecuteCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  rt.errors.codeError = false;
  if (!code.compiled()) {
    ReportCodeError(rt, code, 1, "Internal Error: Executing non-compiled code.");
    return false;
  }
  if (code.kind() == CCode::Constant) {
    result = code.constant();
    return true;
  }
  if (!self || !other) {
    ReportCodeError(rt, code, 1, "Internal Error: Executing code for nil instance.");
    return false;
  }
  Execution execution(rt, code, self, other);
  if (code.kind() == CCode::Expression) return execution.evaluate(code.root(), result);
  return execution.program(code.root(), result) != kError;
}

bool RunCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  if (ExecuteCode(rt, self, other, code, result)) return true;
  ReportActionError(rt, rt.errors.lastError, false);
  rt.errors.codeError = false;
  return false;
}

bool EvaluateCode(Runtime& rt, world::CInstance* self, world::CInstance* other, const CCode& code, RValue& result) {
  if (ExecuteCode(rt, self, other, code, result)) return true;
  result = RValue(RString("ERROR"));
  return false;
}

bool CallScript(Runtime& rt, std::int32_t index, world::CInstance* self, world::CInstance* other, RValue& result,
                RValue* arguments) {
  CScript* script = rt.scripts.ScriptAt(index);
  if (!script || !script->code) return false;
  // Sanitizer builds use several times the stack per level, so the depth bound alone is not enough.
  if (rt.stackFloor == 0) rt.stackFloor = base::stackFloor(kStackReserve);
  if (rt.scriptDepth >= kMaxScriptDepth || base::currentStackAddress() < rt.stackFloor) {
    rt.errors.lastError = "Script calls nested too deeply (" + std::to_string(rt.scriptDepth) +
                          " levels); the game cannot go on.";
    ShowError(rt, rt.errors.lastError, true);
    rt.errors.codeError = true;
    return false;
  }
  RValue* const callerArguments = rt.arguments;
  rt.arguments = arguments;
  ++rt.scriptDepth;
  result = RValue(0.0);
  const bool ok = EvaluateCode(rt, self, other, *script->code, result);
  --rt.scriptDepth;
  rt.arguments = callerArguments;
  if (!ok) rt.errors.lastError = "In script " + rt.scripts.ScriptName(index) + ":\r" + rt.errors.lastError;
  // The callee's execution cleared the caller's error flag; the caller's error is this one.
  rt.errors.codeError = !ok;
  return ok;
}

}  // namespace tessaly::script
