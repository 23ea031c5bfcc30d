/*
 * Runs one game step as a fixed series of phases over the current room's live instances. After
 * most phases it checks whether a room change is pending and, if so, ends the step early. The
 * later phases then do not run, and neither the step counter nor input is advanced. Motion,
 * outside/boundary and animation loop only over the instances that existed when the loop began.
 * Instances created during the loop are not touched until the next step.
 */
#include "world/Step.h"

#include <cmath>

#include "graphics/Graphics.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/InputPhases.h"
#include "world/RoomFlow.h"
#include "world/TimeLines.h"
#include "world/Triggers.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// A rectangle given by its origin and size; the tests below treat both edges as included.
struct Area {
  double left, top, width, height;
};

// True once a room change, game end or error has been requested; Step uses it after each phase.
bool pending(const Runtime& rt) { return rt.nextRoomCode != kNextRoomNone; }

void rememberPositions(Runtime& rt) {
  for (std::size_t i = 0; i < rt.instances.count(); ++i) {
    CInstance& inst = rt.instances.at(i);
    inst.xprevious = inst.x;
    inst.yprevious = inst.y;
    // Saving the previous path position here lets this step's path motion be compared with where
    // it started.
    inst.setPathPositionPrevious(inst.path_position);
  }
}

void alarms(Runtime& rt) {
  for (std::int32_t i = 0; i < kAlarmCount; ++i)
    ForEachListed(rt, ev_alarm, i, [&](CInstance& inst) {
      auto& alarm = inst.alarm[static_cast<std::size_t>(i)];
      // Only instances whose object has this alarm's event count it down.
      if (alarm < 0) return;
      // Pre-decrement means a value of 1 fires this step. A value of 0 becomes -1 without firing,
      // and negative values stay untouched.
      if (--alarm == 0) PerformEvent(rt, &inst, &inst, ev_alarm, i);
    });
}

void motion(Runtime& rt) {
  const World& w = world(rt);
  const std::size_t count = rt.instances.count();
  // The bound uses the smaller of the starting count and the current count, so instances added by
  // events are skipped and removals cannot run past the end.
  for (std::size_t i = 0; i < count && i < rt.instances.count(); ++i) {
    CInstance& inst = rt.instances.at(i);
    if (inst.friction != 0 && inst.speed != 0) {
      // Friction pulls speed toward zero and stops at zero instead of reversing; for example,
      // speed 0.5 with friction 1 gives -0.5, which is clamped to 0.
      const double s = inst.speed > 0 ? inst.speed - inst.friction : inst.speed + inst.friction;
      inst.setSpeed((inst.speed > 0 && s < 0) || (inst.speed < 0 && s > 0) ? 0.0 : s);
    }
    if (inst.gravity != 0) inst.motionAdd(inst.gravity_direction, inst.gravity);
    if (w.motionPhases && w.motionPhases->followPath(rt, inst))
      PerformEvent(rt, &inst, &inst, ev_other, ev_end_of_path);
    // Friction, gravity and the path have already changed hspeed and vspeed, so the move uses the
    // updated values.
    inst.setPosition(w, inst.x + inst.hspeed, inst.y + inst.vspeed);
  }
}

bool inside(const World& w, const CInstance& inst, const Area& a) {
  // With a shape the test is overlap of the bounding box with the area; otherwise it is whether
  // the origin point lies in the area.
  if (inst.hasShape(w))
    return inst.bbox_right >= a.left && inst.bbox_left <= a.left + a.width && inst.bbox_bottom >= a.top &&
           inst.bbox_top <= a.top + a.height;
  return a.left <= inst.x && inst.x <= a.left + a.width && a.top <= inst.y && inst.y <= a.top + a.height;
}

// For a shaped instance this is true only when the whole box is inside the area. For example, in a
// 640-wide room a box from 630 to 650 is inside but not clear, so it gets the boundary event but
// not the outside event.
bool clear(const World& w, const CInstance& inst, const Area& a) {
  if (!inst.hasShape(w)) return inside(w, inst, a);
  return inst.bbox_left >= a.left && inst.bbox_right <= a.left + a.width && inst.bbox_top >= a.top &&
         inst.bbox_bottom <= a.top + a.height;
}

void areaEvents(Runtime& rt, std::int32_t outsideEvent, std::int32_t boundaryEvent, const Area& area) {
  const World& w = world(rt);
  ForEachListed(rt, ev_other, outsideEvent, [&](CInstance& inst) {
    if (!inside(w, inst, area)) PerformEvent(rt, &inst, &inst, ev_other, outsideEvent);
  });
  ForEachListed(rt, ev_other, boundaryEvent, [&](CInstance& inst) {
    if (!clear(w, inst, area)) PerformEvent(rt, &inst, &inst, ev_other, boundaryEvent);
  });
}

void outsideAndBoundary(Runtime& rt) {
  const CRoom& room = *world(rt).room;
  // The room rectangle always gets outside and boundary events; view rectangles get them only when
  // views are enabled and the view is visible.
  areaEvents(rt, ev_outside, ev_boundary, {0, 0, double(room.width), double(room.height)});
  if (!room.viewsEnabled) return;
  for (std::int32_t v = 0; v < kRoomLayers; ++v) {
    const CView& view = room.views[static_cast<std::size_t>(v)];
    if (view.visible)
      areaEvents(rt, ev_outside_view0 + v, ev_boundary_view0 + v,
                 {double(view.xview), double(view.yview), double(view.wview), double(view.hview)});
  }
}

void scrollBackgrounds(CRoom& room) {
  for (CBack& b : room.backgrounds) {
    b.x += b.hspeed;
    b.y += b.vspeed;
  }
}

void animate(Runtime& rt) {
  const World& w = world(rt);
  const std::size_t count = rt.instances.count();
  for (std::size_t i = 0; i < count && i < rt.instances.count(); ++i) {
    CInstance& inst = rt.instances.at(i);
    inst.image_index += inst.image_speed;
    const SpriteInfo* sprite = w.sprite(inst.sprite_index);
    const std::int32_t images = sprite ? sprite->imageCount : 0;
    // Wraps by whole image counts and fires animation end at the point the index passes the last
    // image.
    if (std::floor(inst.image_index) >= images) {
      inst.image_index -= images;
      PerformEvent(rt, &inst, &inst, ev_other, ev_animation_end);
    }
  }
}

}  // namespace

void Step(Runtime& rt) {
  World& w = world(rt);
  if (!w.room) return;
  rememberPositions(rt);
  RunTriggers(rt, kTriggerBegin);
  PerformEventListed(rt, ev_step, ev_step_begin);
  if (pending(rt)) return;
  AdvanceTimeLines(rt);
  if (pending(rt)) return;
  alarms(rt);
  if (pending(rt)) return;
  KeyboardPhase(rt);
  if (pending(rt)) return;
  JoystickPhase(rt);
  if (pending(rt)) return;
  MousePhase(rt);
  if (pending(rt)) return;
  RunTriggers(rt, kTriggerMiddle);
  PerformEventListed(rt, ev_step, ev_step_normal);
  if (pending(rt)) return;
  motion(rt);
  outsideAndBoundary(rt);
  if (pending(rt)) return;
  if (w.motionPhases) w.motionPhases->collisions(rt);
  if (pending(rt)) return;
  RunTriggers(rt, kTriggerEnd);
  PerformEventListed(rt, ev_step, ev_step_end);
  if (pending(rt)) return;
  rt.instances.removeDestroyed();
  // Destroyed instances are removed first, so they are not drawn.
  if (graphics::graphics(rt).display.automaticDraw && w.display) w.display->redraw();
  scrollBackgrounds(*w.room);
  animate(rt);
  w.input.endOfStep();
  // Counted only for steps that run to the end.
  ++w.stepCounter;
}

}  // namespace tessaly::world
