/*
 * Loads the game file's time lines into the world's table and prepares their moments' actions.
 * Each step, it moves every running instance's position along its time line and runs the moments
 * the position passed. LoadTimeLines must come before PrepareTimeLines. AdvanceTimeLines hands
 * each eligible instance to advance, which calls the exported RunMoment once per passed moment. A
 * requested room change stops both the per-instance loop and every further moment. RunMoment saves
 * and restores the runtime's error context, so the caller's context is intact afterwards.
 */
#include "world/TimeLines.h"

#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// True once a room change has been requested; from then on no further instance advances and no
// further moment runs this step.
bool pending(const Runtime& rt) {
  return rt.nextRoomCode != kNextRoomNone;
}

// The moments run are those whose steps the position passed: [old, new) forwards, (new, old]
// backwards. The range is fixed before any of them runs, so a moment that changes the instance's
// time-line fields only affects the next step.
void advance(Runtime& rt, CInstance& inst, const CTimeLine& timeLine) {
  const std::int32_t index = inst.timeline_index;
  const double speed = inst.timeline_speed;
  // Zero speed never gets here because AdvanceTimeLines skips it, so the else branch is the
  // negative case. Example: moments at steps 0, 5 and 10, position 4, speed 2 give the range [4,
  // 6), so only the step-5 moment runs.
  if (speed > 0) {
    const std::int32_t a = timeLine.firstAtOrAfter(inst.timeline_position);
    inst.timeline_position += speed;
    const std::int32_t b = timeLine.firstAtOrAfter(inst.timeline_position);
    for (std::int32_t k = a; k < b; ++k) RunMoment(rt, &inst, &inst, index, k);
  } else {
    const std::int32_t a = timeLine.lastAtOrBefore(inst.timeline_position);
    inst.timeline_position += speed;
    const std::int32_t b = timeLine.lastAtOrBefore(inst.timeline_position);
    for (std::int32_t k = a; k > b; --k) RunMoment(rt, &inst, &inst, index, k);
  }
  // The speed tested here is the one read before the moments ran. Example: last step 10, speed 3,
  // position 9 becomes 12, which is past 10, so the position wraps to 0.
  if (!inst.timeline_loop) return;
  // The moments may have emptied or deleted the time line.
  const CTimeLine* now = world(rt).timeLines.get(index);
  // A deleted or emptied time line leaves the position where the step moved it, with no wrap.
  if (!now || now->count() == 0) return;
  const std::int32_t last = now->moment(now->count() - 1).step;
  if (speed > 0 && last < inst.timeline_position) inst.timeline_position = 0;
  if (speed < 0 && inst.timeline_position < 0) inst.timeline_position = last;
}

}  // namespace

// The table is cleared, then filled by slot index, so indices match the game file. A slot without
// a record is still set, with an empty name and no time line, keeping later indices in place.
void LoadTimeLines(Runtime& rt, const format::GameFile& game, const ShowMessage& show) {
  TimeLineTable& table = world(rt).timeLines;
  table.clear();
  for (std::size_t i = 0; i < game.timeLines.slots.size(); ++i) {
    const auto& slot = game.timeLines.slots[i];
    if (!slot.record) {
      table.set(static_cast<std::int32_t>(i), {}, nullptr);
      continue;
    }
    auto timeLine = std::make_unique<CTimeLine>();
    for (const auto& m : slot.record->moments) {
      CEvent& event = *timeLine->addMoment(m.step).event;
      for (const format::ActionRecord& a : m.event.actions) event.actions.push_back(ReadAction(rt, a, show));
    }
    table.set(static_cast<std::int32_t>(i), slot.name, std::move(timeLine));
  }
}

// Each PrepareAction runs with the error context naming the time line, its step and the action, so
// a failure report points at it. The context is left as the last action set it.
bool PrepareTimeLines(Runtime& rt) {
  TimeLineTable& table = world(rt).timeLines;
  script::ErrorContext& context = rt.errorContext;
  for (std::int32_t index = 0; index < table.count(); ++index) {
    CTimeLine* timeLine = table.get(index);
    if (!timeLine) continue;
    context.objectIndex = index;
    context.eventType = script::kTimeLineEventType;
    for (std::int32_t k = 0; k < timeLine->count(); ++k) {
      CTimeLine::Moment& m = timeLine->moment(k);
      context.eventNumber = m.step;
      for (std::size_t a = 0; a < m.event->actions.size(); ++a) {
        context.actionIndex = static_cast<std::int32_t>(a);
        if (!PrepareAction(rt, m.event->actions[a])) return false;
      }
    }
  }
  return true;
}

// A deleted time line or an index k outside its moments does nothing. self and other go unchanged
// to RunActions.
void RunMoment(Runtime& rt, CInstance* self, CInstance* other, std::int32_t index, std::int32_t k) {
  if (pending(rt)) return;
  const CTimeLine* timeLine = world(rt).timeLines.get(index);
  if (!timeLine || k < 0 || k >= timeLine->count()) return;
  const CTimeLine::Moment& m = timeLine->moment(k);
  // Held: an action of the moment may clear it, or delete the whole time line.
  const std::shared_ptr<const CEvent> event = m.event;
  script::ErrorContext& context = rt.errorContext;
  const std::int32_t savedObject = context.objectIndex;
  const std::int32_t savedType = context.eventType;
  const std::int32_t savedNumber = context.eventNumber;
  context.objectIndex = index;
  context.eventType = script::kTimeLineEventType;
  context.eventNumber = m.step;
  RunActions(rt, self, other, *event);
  context.objectIndex = savedObject;
  context.eventType = savedType;
  context.eventNumber = savedNumber;
}

// Only instances present when the phase starts are advanced, because count is captured first.
// Re-reading the list size on each pass stops the loop if the moments shrink the list.
void AdvanceTimeLines(Runtime& rt) {
  const World& w = world(rt);
  const std::size_t count = rt.instances.count();
  for (std::size_t i = 0; i < count && i < rt.instances.count() && !pending(rt); ++i) {
    CInstance& inst = rt.instances.at(i);
    // Destroyed, stopped or zero-speed instances are skipped, and so are those whose time line is
    // missing or empty.
    if (inst.destroyed || !inst.timeline_running || inst.timeline_speed == 0) continue;
    const CTimeLine* timeLine = w.timeLines.get(inst.timeline_index);
    if (timeLine && timeLine->count() > 0) advance(rt, inst, *timeLine);
  }
}

}  // namespace tessaly::world
