/*
 * Runs the action lists of events and dispatches events to instances. A Walk steps through one
 * event for a self/other pair, handling blocks, questions with else, repeats and exit, and runs
 * single actions through runAction. RunObjectEvent finds the event an object has or inherits and
 * points the error context at it while the walk runs. Nearly every step checks for a pending room
 * change and stops once one is set.
 */
#include "world/EventDispatch.h"

#include <limits>
#include <vector>

#include "script/ErrorReport.h"
#include "script/Interpreter.h"
#include "script/Routing.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

using script::RValue;

// Position meaning "stop the walk": the event ended, exited or a room change is pending. It
// compares above every valid position.
constexpr std::size_t kEnd = std::numeric_limits<std::size_t>::max();

bool pending(const Runtime& rt) { return rt.nextRoomCode != kNextRoomNone; }

// One walk over an event's actions for one (self, other): blocks, questions with their else,
// repeats and exit.
class Walk {
 public:
  Walk(Runtime& rt, CInstance* self, CInstance* other, const CEvent& event)
      : rt_(rt), self_(self), other_(other), actions_(event.actions) {}

  void run() {
    std::size_t p = 0;
    while (p < actions_.size()) p = execute(p);
  }

 private:
  const CAction& at(std::size_t p) const { return actions_[p]; }

  // Runs the action at p together with whatever it controls and returns the position after them.
  std::size_t execute(std::size_t p) {
    if (p >= actions_.size() || pending(rt_)) return kEnd;
    const CAction& a = at(p);
    std::size_t next;
    if (a.kind == act_begin) next = executeBlock(p);
    else if (a.kind == act_repeat) next = executeRepeat(p);
    else if (a.isQuestion) next = executeQuestion(p);
    else next = executeNormal(p);
    return pending(rt_) ? kEnd : next;
  }

  // Gives the position after the action at p and whatever it controls, running nothing. For
  // question, begin, a, end, b, skipping from 0 lands on 4.
  std::size_t skip(std::size_t p) const {
    if (p >= actions_.size()) return kEnd;
    const CAction& a = at(p);
    if (a.kind == act_begin) {
      std::size_t q = p + 1;
      while (q < actions_.size() && at(q).kind != act_end) q = skip(q);
      return q == kEnd ? kEnd : q + 1;
    }
    if (a.isQuestion || a.kind == act_repeat) return skip(p + 1);
    return p + 1;
  }

  std::size_t executeBlock(std::size_t p) {
    std::size_t q = p + 1;
    while (q < actions_.size() && at(q).kind != act_end) {
      q = execute(q);
      if (q == kEnd || pending(rt_)) return kEnd;
    }
    // An unclosed block ends the event.
    return q >= actions_.size() ? kEnd : q + 1;
  }

  std::size_t executeRepeat(std::size_t p) {
    rt_.errorContext.actionIndex = static_cast<std::int32_t>(p);
    const RValue count = ActionArgument(rt_, at(p), 0, self_, other_);
    if (pending(rt_)) return kEnd;
    // A non-real count repeats zero times. Each pass runs just the next action or block, and skip
    // then moves past it.
    const std::int32_t times = count.isReal() ? script::toInt32(count.real) : 0;
    for (std::int32_t i = 0; i < times; ++i)
      if (execute(p + 1) == kEnd || pending(rt_)) return kEnd;
    return skip(p + 1);
  }

  std::size_t executeQuestion(std::size_t p) {
    rt_.errorContext.actionIndex = static_cast<std::int32_t>(p);
    bool answer = true;
    // With several targets the question stops at the first false answer, so it is true only when
    // all answer true; no targets leaves it true.
    forTargets(at(p), [&](CInstance* self, CInstance* other) {
      answer = runAction(at(p), self, other);
      return answer;
    });
    std::size_t r = answer ? execute(p + 1) : skip(p + 1);
    // An act_else directly after the controlled action is skipped on a true answer and run on a
    // false one.
    if (r < actions_.size() && at(r).kind == act_else) r = answer ? skip(r + 1) : execute(r + 1);
    return pending(rt_) ? kEnd : r;
  }

  std::size_t executeNormal(std::size_t p) {
    rt_.errorContext.actionIndex = static_cast<std::int32_t>(p);
    const CAction& a = at(p);
    // Exit ends the whole walk, not just the enclosing block.
    if (a.kind == act_exit) return kEnd;
    forTargets(a, [&](CInstance* self, CInstance* other) {
      runAction(a, self, other);
      return true;
    });
    return pending(rt_) ? kEnd : p + 1;
  }

  // Calls fn(self, other) for the instances the action applies to, until fn gives false or a
  // room change is pending. An object with no instances, or an invalid target, calls nothing.
  template <class Fn>
  void forTargets(const CAction& a, Fn&& fn) {
    const std::int32_t target = a.hasAppliesTo ? a.appliesTo : script::kSelf;
    if (target == script::kSelf) {
      fn(self_, other_);
    } else if (target == script::kOther) {
      fn(other_, self_);
    } else if (target >= 0 && target < world(rt_).objects.count()) {
      const auto family = rt_.instances.family(target);
      // Copied so that instances created or destroyed by the action do not disturb the loop; every
      // target keeps the original other.
      const std::vector<CInstance*> members(family.begin(), family.end());
      for (CInstance* inst : members) {
        if (inst->destroyed) continue;
        if (!fn(inst, other_) || pending(rt_)) return;
      }
    }
  }

  // Runs one action; gives the answer it would give as a question.
  bool runAction(const CAction& a, CInstance* self, CInstance* other) {
    RValue result;
    if (a.executionType == exe_function) {
      rt_.argumentRelative = a.mayBeRelative && a.relative;
      RValue args[script::kMaxArguments];
      for (int i = 0; i < a.argumentCount; ++i) args[i] = ActionArgument(rt_, a, i, self, other);
      const std::int32_t f = a.functionReference;
      // Extension functions (references from kExtensionFunctionBase) are never resolved yet.
      if (f < 0 || f >= script::kExtensionFunctionBase) return a.isNot;
      if (f >= script::kScriptFunctionBase) {
        RunScript(rt_, f - script::kScriptFunctionBase, self, other, result, args);
      } else {
        script::Call call{rt_, self, other, a.argumentCount, args};
        rt_.functions.at(f).handler(call, result);
      }
    } else if (a.executionType == exe_code && a.compiled) {
      // Code actions read their arguments from the runtime's argument slots. The caller's slots
      // and relative flag are saved and restored around the code.
      const bool savedRelative = rt_.argumentRelative;
      RValue saved[kActionArguments];
      for (int i = 0; i < a.argumentCount; ++i) saved[i] = rt_.arguments[i];
      rt_.argumentRelative = a.mayBeRelative && a.relative;
      for (int i = 0; i < a.argumentCount; ++i) rt_.arguments[i] = ActionArgument(rt_, a, i, self, other);
      script::RunCode(rt_, self, other, *a.compiled, result);
      for (int i = 0; i < a.argumentCount; ++i) rt_.arguments[i] = saved[i];
      rt_.argumentRelative = savedRelative;
    } else {
      return a.isNot;
    }
    // A real result of at least 0.5 counts as true, and isNot flips it; 0.4 with isNot set gives
    // true.
    return (result.isReal() && result.real >= 0.5) != a.isNot;
  }

  Runtime& rt_;
  CInstance* self_;
  CInstance* other_;
  const std::vector<CAction>& actions_;
};

}  // namespace

void RunScript(Runtime& rt, std::int32_t index, CInstance* self, CInstance* other, RValue& result, RValue* args) {
  if (script::CallScript(rt, index, self, other, result, args)) return;
  // A failed script's last error is reported through ReportActionError, and the code error flag is
  // cleared afterwards.
  script::ReportActionError(rt, rt.errors.lastError, false);
  rt.errors.codeError = false;
}

RValue ActionArgument(Runtime& rt, const CAction& action, int i, CInstance* self, CInstance* other) {
  const auto k = static_cast<std::size_t>(i);
  const auto& code = action.argumentCodes[k];
  // Ready arguments, and any without compiled code, give the stored value. Expressions are
  // evaluated afresh for this self and other on each call.
  if (action.argumentKinds[k] == kArgumentReady || !code) return action.argumentValues[k];
  RValue value;
  script::RunCode(rt, self, other, *code, value);
  return value;
}

void RunActions(Runtime& rt, CInstance* self, CInstance* other, const CEvent& event) {
  Walk(rt, self, other, event).run();
}

void RunObjectEvent(Runtime& rt, CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                    std::int32_t number) {
  if (pending(rt)) return;
  const FoundEvent found = world(rt).objects.inherited(objectIndex, type, number);
  if (!found.event) return;
  script::ErrorContext& context = rt.errorContext;
  const std::int32_t savedObject = context.objectIndex;
  const std::int32_t savedType = context.eventType;
  const std::int32_t savedNumber = context.eventNumber;
  // The event may come from an ancestor, so the error context names the owner that holds it.
  context.objectIndex = found.owner;
  context.eventType = type;
  context.eventNumber = number;
  RunActions(rt, self, other, *found.event);
  context.objectIndex = savedObject;
  context.eventType = savedType;
  context.eventNumber = savedNumber;
}

void PerformEvent(Runtime& rt, CInstance* self, CInstance* other, std::int32_t type, std::int32_t number) {
  if (pending(rt) || !self) return;
  RunObjectEvent(rt, self, other, self->object_index, type, number);
}

void PerformEventAll(Runtime& rt, std::int32_t type, std::int32_t number) {
  const std::size_t count = rt.instances.count();
  // The bound is the count at the start, so instances the event creates are not visited; the live
  // count guards against the list shrinking.
  for (std::size_t i = 0; i < count && i < rt.instances.count() && !pending(rt); ++i) {
    CInstance& inst = rt.instances.at(i);
    if (!inst.destroyed) RunObjectEvent(rt, &inst, &inst, inst.object_index, type, number);
  }
}

void ForEachListed(Runtime& rt, std::int32_t type, std::int32_t number, const std::function<void(CInstance&)>& fn) {
  // Copied: an event may rebuild the lists, or change the instances, while they are walked.
  const auto listed = world(rt).lists.objects(type, number);
  const std::vector<std::int32_t> objects(listed.begin(), listed.end());
  for (const std::int32_t object : objects) {
    // Only instances of exactly this object are taken, not of its descendants.
    const auto exact = rt.instances.exact(object);
    const std::vector<CInstance*> members(exact.begin(), exact.end());
    for (CInstance* inst : members) {
      if (pending(rt)) return;
      if (!inst->destroyed) fn(*inst);
    }
  }
}

void PerformEventListed(Runtime& rt, std::int32_t type, std::int32_t number) {
  ForEachListed(rt, type, number,
                [&](CInstance& inst) { RunObjectEvent(rt, &inst, &inst, inst.object_index, type, number); });
}

}  // namespace tessaly::world
