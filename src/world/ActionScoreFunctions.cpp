/*
 * The score, lives and health actions. Each setter goes through setValue, which honours the
 * relative flag, and each if action compares the current value, with argument 1 choosing the
 * operation. Lives and health fire their no-more event on every instance when they drop from above
 * 0 to 0 or below. The caption action records which values the caption shows and their labels.
 */
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/EventDispatch.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// The new value of a set action: the argument, added to the current value when relative.
template <class T>
T setValue(const Call& call, T current) {
  // With relative on, a current value of 90 and an argument of 15 give 105; with it off, they give
  // 15.
  const double value = argReal(call, 0);
  return static_cast<T>(call.rt.argumentRelative ? current + value : value);
}

void action_set_score(Call& call, RValue&) {
  World& w = world(call.rt);
  // The score is stored as an int32, so a relative fractional result is converted by toInt32.
  w.score = script::toInt32(setValue<double>(call, w.score));
}

void action_if_score(Call& call, RValue& result) {
  result.setReal(compareBy<double>(argInt(call, 1), world(call.rt).score, argReal(call, 0)) ? 1 : 0);
}

void action_set_life(Call& call, RValue&) {
  World& w = world(call.rt);
  const std::int32_t old = w.lives;
  w.lives = script::toInt32(setValue<double>(call, w.lives));
  // Only the crossing fires the event: going from 3 to 0 does, while setting 0 again when lives
  // are already 0 or -2 does not.
  if (old > 0 && w.lives <= 0) PerformEventAll(call.rt, ev_other, ev_no_more_lives);
}

void action_if_life(Call& call, RValue& result) {
  result.setReal(compareBy<double>(argInt(call, 1), world(call.rt).lives, argReal(call, 0)) ? 1 : 0);
}

void action_set_health(Call& call, RValue&) {
  World& w = world(call.rt);
  const double old = w.health;
  w.health = setValue<double>(call, w.health);
  // The same crossing rule holds for health as a double, so dropping from 0.5 to -1 fires
  // ev_no_more_health.
  if (old > 0 && w.health <= 0) PerformEventAll(call.rt, ev_other, ev_no_more_health);
}

void action_if_health(Call& call, RValue& result) {
  result.setReal(compareBy<double>(argInt(call, 1), world(call.rt).health, argReal(call, 0)) ? 1 : 0);
}

// Each show argument counts only when it is exactly 1.
void action_set_caption(Call& call, RValue&) {
  World& w = world(call.rt);
  w.showScore = argReal(call, 0) == 1;
  w.captionScore = argText(call, 1);
  w.showLives = argReal(call, 2) == 1;
  w.captionLives = argText(call, 3);
  w.showHealth = argReal(call, 4) == 1;
  w.captionHealth = argText(call, 5);
  // scoreDisplayChosen is set on every call, whatever the show flags are.
  w.scoreDisplayChosen = true;
}

constexpr script::FunctionSpec kScoreFunctions[] = {
    {"action_set_score", action_set_score, 1},   {"action_if_score", action_if_score, 2},
    {"action_set_life", action_set_life, 1},     {"action_if_life", action_if_life, 2},
    {"action_set_health", action_set_health, 1}, {"action_if_health", action_if_health, 2},
    {"action_set_caption", action_set_caption, 6},
};

}  // namespace

void registerScoreActions(script::FunctionRegistry& registry) { registry.registerFamily(kScoreFunctions); }

}  // namespace tessaly::world
