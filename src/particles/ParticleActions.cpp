#include "particles/ParticleFamilies.h"
#include "script/ErrorReport.h"
#include "world/RelativeActions.h"

// The drag-and-drop particle actions: one system of their own, with sixteen type slots and
// sixteen emitter slots that the actions name by number.
namespace tessaly::particles {

namespace {

using script::Call;
using script::RValue;

RParticleSystem& actionSystem(Particles& p) {
  if (!p.systems.find(p.actions.system)) p.actions.system = p.createSystem();
  return *p.systems.find(p.actions.system);
}

std::int32_t* slotOf(std::array<std::int32_t, ActionState::kSlots>& slots, std::int64_t slot) {
  return slot >= 0 && slot < ActionState::kSlots ? &slots[static_cast<std::size_t>(slot)] : nullptr;
}

// The type in the slot of argument 0, made when the slot is empty; null for a slot out of range.
ParticleType* slotType(const Call& call) {
  Particles& p = particlesOf(call);
  std::int32_t* id = slotOf(p.actions.types, int64Arg(call, 0));
  if (!id) return nullptr;
  if (!p.types.find(*id)) *id = p.types.create();
  return p.types.find(*id);
}
std::int32_t slotTypeId(Particles& p, std::int64_t slot) {
  const std::int32_t* id = slotOf(p.actions.types, slot);
  return id ? *id : -1;
}

// depth
void systemCreate(Call& call, RValue&) {
  Particles& p = particlesOf(call);
  p.systems.destroy(p.actions.system);
  p.actions.system = p.createSystem();
  p.systems.find(p.actions.system)->depth = realArg(call, 0);
}
void systemDestroy(Call& call, RValue&) {
  Particles& p = particlesOf(call);
  p.systems.destroy(p.actions.system);
  p.actions.system = -1;
  p.actions.emitters.fill(-1);
}
void systemClear(Call& call, RValue&) {
  if (RParticleSystem* s = particlesOf(call).systems.find(particlesOf(call).actions.system))
    s->particles.clear();
}

// type, shape, sprite (-1: the shape), min size, max size, size increase
void typeCreate(Call& call, RValue&) {
  ParticleType* t = slotType(call);
  if (!t) return;
  *t = ParticleType{};
  t->shape = idArg(call, 1);
  t->sprite = idArg(call, 2);
  t->size = {realArg(call, 3), realArg(call, 4), realArg(call, 5), 0};
}
// type, shape, min size, max size, start colour, end colour: the older form of the action.
void typeCreateOld(Call& call, RValue&) {
  ParticleType* t = slotType(call);
  if (!t) return;
  *t = ParticleType{};
  t->shape = idArg(call, 1);
  t->size = {realArg(call, 2), realArg(call, 3), 0, 0};
  t->colourMode = ColourMode::Two;
  t->colour[0] = realArg(call, 4);
  t->colour[1] = realArg(call, 5);
}
// type, mode (0 changing, else mixed), colour 1, colour 2, start alpha, end alpha
void typeColour(Call& call, RValue&) {
  ParticleType* t = slotType(call);
  if (!t) return;
  t->colourMode = int64Arg(call, 1) == 0 ? ColourMode::Two : ColourMode::Mix;
  t->colour[0] = realArg(call, 2);
  t->colour[1] = realArg(call, 3);
  t->alphaStart = realArg(call, 4);
  t->alphaEnd = realArg(call, 5);
  t->alphaMiddle = (t->alphaStart + t->alphaEnd) / 2;
}
// type, min life, max life
void typeLife(Call& call, RValue&) {
  if (ParticleType* t = slotType(call)) {
    t->lifeMin = idArg(call, 1);
    t->lifeMax = idArg(call, 2);
  }
}
// type, min speed, max speed, min direction, max direction, friction (slows by it every step)
void typeSpeed(Call& call, RValue&) {
  if (ParticleType* t = slotType(call)) {
    t->speed = {realArg(call, 1), realArg(call, 2), -realArg(call, 5), 0};
    t->direction = {realArg(call, 3), realArg(call, 4), 0, 0};
  }
}
// type, amount, direction
void typeGravity(Call& call, RValue&) {
  if (ParticleType* t = slotType(call)) {
    t->gravityAmount = realArg(call, 1);
    t->gravityDirection = realArg(call, 2);
  }
}
// type, step type, step number, death type, death number
void typeSecondary(Call& call, RValue&) {
  ParticleType* t = slotType(call);
  if (!t) return;
  Particles& p = particlesOf(call);
  t->stepType = slotTypeId(p, int64Arg(call, 1));
  t->stepNumber = idArg(call, 2);
  t->deathType = slotTypeId(p, int64Arg(call, 3));
  t->deathNumber = idArg(call, 4);
}

// emitter, shape, xmin, xmax, ymin, ymax (relative to self when relative)
void emitterCreate(Call& call, RValue&) {
  Particles& p = particlesOf(call);
  std::int32_t* slot = slotOf(p.actions.emitters, int64Arg(call, 0));
  if (!slot) return;
  RParticleSystem& s = actionSystem(p);
  if (!s.emitters.find(*slot)) *slot = s.emitters.create();
  const double dx = world::relativeBaseX(call), dy = world::relativeBaseY(call);
  *s.emitters.find(*slot) = Emitter{{realArg(call, 2) + dx, realArg(call, 3) + dx, realArg(call, 4) + dy,
                                     realArg(call, 5) + dy, idArg(call, 1)}};
}
void emitterDestroy(Call& call, RValue&) {
  Particles& p = particlesOf(call);
  std::int32_t* slot = slotOf(p.actions.emitters, int64Arg(call, 0));
  if (!slot) return;
  if (RParticleSystem* s = p.systems.find(p.actions.system)) s->emitters.destroy(*slot);
  *slot = -1;
}

// The emitter of argument 0, or null after the message.
Emitter* actionEmitter(const Call& call) {
  Particles& p = particlesOf(call);
  std::int32_t* slot = slotOf(p.actions.emitters, int64Arg(call, 0));
  RParticleSystem* s = p.systems.find(p.actions.system);
  Emitter* e = slot && s ? s->emitters.find(*slot) : nullptr;
  if (!e) script::ReportActionError(call.rt, "The particle emitter must first be created.", false);
  return e;
}
// emitter, type, number
void emitterBurst(Call& call, RValue&) {
  if (Emitter* e = actionEmitter(call)) {
    Particles& p = particlesOf(call);
    Burst(p.simulation(), *p.systems.find(p.actions.system), *e, slotTypeId(p, int64Arg(call, 1)),
          int64Arg(call, 2));
  }
}
void emitterStream(Call& call, RValue&) {
  if (Emitter* e = actionEmitter(call)) {
    e->type = slotTypeId(particlesOf(call), int64Arg(call, 1));
    e->number = idArg(call, 2);
  }
}

constexpr script::FunctionSpec kFunctions[] = {
    {"action_partsyst_create", systemCreate, 1},  {"action_partsyst_destroy", systemDestroy, 0},
    {"action_partsyst_clear", systemClear, 0},    {"action_parttype_create_old", typeCreateOld, 6},
    {"action_parttype_create", typeCreate, 6},    {"action_parttype_color", typeColour, 6},
    {"action_parttype_life", typeLife, 3},        {"action_parttype_speed", typeSpeed, 6},
    {"action_parttype_gravity", typeGravity, 3},  {"action_parttype_secondary", typeSecondary, 5},
    {"action_partemit_create", emitterCreate, 6}, {"action_partemit_destroy", emitterDestroy, 1},
    {"action_partemit_burst", emitterBurst, 3},   {"action_partemit_stream", emitterStream, 3},
};

}  // namespace

std::span<const script::FunctionSpec> particleActions() {
  return kFunctions;
}

}  // namespace tessaly::particles
