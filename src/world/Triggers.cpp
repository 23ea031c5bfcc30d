/*
 * Keeps the game's triggers in the world, indexed as in the game file. LoadTriggers copies each
 * record, leaving an empty slot for a missing one so indices stay aligned. PrepareTriggers
 * compiles each condition, stopping at the first compile error and leaving later triggers
 * uncompiled. For one moment, RunTriggers evaluates each compiled trigger's condition for every
 * instance listed for that trigger's event, and runs the event where the condition holds.
 */
#include "world/Triggers.h"

#include "script/ErrorReport.h"
#include "script/Interpreter.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/World.h"

namespace tessaly::world {

void LoadTriggers(Runtime& rt, const format::GameFile& game) {
  auto& triggers = world(rt).triggers;
  triggers.clear();
  for (const auto& t : game.triggers) {
    if (!t) {
      triggers.emplace_back();
      continue;
    }
    triggers.push_back(CTrigger{.name = t->name,
                                .condition = t->condition,
                                .compiled = nullptr,
                                .moment = t->moment,
                                .constantName = t->constantName});
  }
}

bool PrepareTriggers(Runtime& rt) {
  for (auto& trigger : world(rt).triggers) {
    if (!trigger) continue;
    auto code = std::make_shared<script::CCode>(trigger->condition, false);
    // The report carries the compiler's last error message.
    if (!code->Compile(rt)) {
      script::ShowError(
          rt, "COMPILATION ERROR in condition of trigger " + trigger->name + "\r" + rt.errors.lastError,
          true);
      return false;
    }
    trigger->compiled = std::move(code);
  }
  return true;
}

void RunTriggers(Runtime& rt, std::int32_t moment) {
  const World& w = world(rt);
  for (std::int32_t i = 0; i < w.triggerCount(); ++i) {
    const auto& trigger = w.triggers[static_cast<std::size_t>(i)];
    // Triggers are skipped if their slot is empty, their condition is uncompiled, they belong to
    // another moment, or no instance has their event.
    if (!trigger || !trigger->compiled || trigger->moment != moment || w.lists.objects(ev_trigger, i).empty())
      continue;
    // The held copy keeps the compiled code alive while conditions and events run.
    const std::shared_ptr<const script::CCode> condition = trigger->compiled;
    ForEachListed(rt, ev_trigger, i, [&](CInstance& inst) {
      script::RValue result;
      // Each instance is its own self and other. An execution error is reported and skips only
      // this instance; the rest are still checked. A real of 0.5 fires and 0.49 does not.
      if (!script::ExecuteCode(rt, &inst, &inst, *condition, result)) {
        script::ShowError(rt, "ERROR in trigger " + trigger->name + "\r\n" + rt.errors.lastError, false);
        return;
      }
      // A string never fires, whatever it holds.
      if (!result.isString() && result.real >= 0.5) PerformEvent(rt, &inst, &inst, ev_trigger, i);
    });
  }
}

}  // namespace tessaly::world
