/*
 * Registers the script functions for the five kinds of particle-system element. Each family lives
 * in its own IdTable member of RParticleSystem. The generic create, destroy, exists, clear and
 * destroy_all templates take that member as a pointer-to-member template argument, and a macro
 * lists those five for each family. The setters reach their element through element(), so an
 * unknown system or element id makes them do nothing. In every entry, the count equals the number
 * of arguments its function reads.
 */
#include "particles/ParticleFamilies.h"

namespace tessaly::particles {

namespace {

using script::Call;
using script::RValue;

// Emitters, attractors, destroyers, deflectors and changers: the same five functions each.
template <class E>
using Table = base::IdTable<E> RParticleSystem::*;

// E is the element type and T the member that holds its table. The new id is returned as a real;
// when the system is missing, the result is left as it was.
template <class E, Table<E> T>
void create(Call& call, RValue& result) {
  if (RParticleSystem* s = systemArg(call, 0)) result.setReal((s->*T).create());
}
template <class E, Table<E> T>
void destroy(Call& call, RValue&) {
  if (RParticleSystem* s = systemArg(call, 0)) (s->*T).destroy(int64Arg(call, 1));
}
template <class E, Table<E> T>
void exists(Call& call, RValue& result) {
  RParticleSystem* s = systemArg(call, 0);
  // 1 only when both the system and the element exist, 0 otherwise, including for an unknown
  // system.
  result.setReal(s && (s->*T).find(int64Arg(call, 1)) ? 1 : 0);
}
template <class E, Table<E> T>
void clear(Call& call, RValue&) {
  // Overwrites the element in place with a default-built one rather than removing it.
  if (RParticleSystem* s = systemArg(call, 0))
    if (E* e = (s->*T).find(int64Arg(call, 1))) *e = E{};
}
template <class E, Table<E> T>
void destroyAll(Call& call, RValue&) {
  // Replaces the whole table with an empty one, so every element of this family in the system
  // goes.
  if (RParticleSystem* s = systemArg(call, 0)) s->*T = {};
}

// The element `ind` (argument 1) of system `ps` (argument 0), or null.
template <class E, Table<E> T>
E* element(const Call& call) {
  RParticleSystem* s = systemArg(call, 0);
  // Null when either the system or the element is unknown; every setter below relies on this to
  // skip.
  return s ? (s->*T).find(int64Arg(call, 1)) : nullptr;
}

constexpr Table<Emitter> kEmitters = &RParticleSystem::emitters;
constexpr Table<Attractor> kAttractors = &RParticleSystem::attractors;
constexpr Table<Destroyer> kDestroyers = &RParticleSystem::destroyers;
constexpr Table<Deflector> kDeflectors = &RParticleSystem::deflectors;
constexpr Table<Changer> kChangers = &RParticleSystem::changers;

Region regionAt(const Call& call, std::int32_t shape) {
  // Arguments 2 to 5 fill the region's first four fields in order, followed by the shape.
  return {realArg(call, 2), realArg(call, 3), realArg(call, 4), realArg(call, 5), shape};
}

void emitterRegion(Call& call, RValue&) {
  if (Emitter* e = element<Emitter, kEmitters>(call)) {
    // The shape comes from argument 6 and the distribution from argument 7.
    e->region = regionAt(call, idArg(call, 6));
    e->distribution = idArg(call, 7);
  }
}
void emitterBurst(Call& call, RValue&) {
  // The system is looked up again here and is non-null, since element() found the emitter in it.
  // Argument 2 is the type and argument 3 the count.
  if (Emitter* e = element<Emitter, kEmitters>(call))
    Burst(particlesOf(call).simulation(), *systemArg(call, 0), *e, idArg(call, 2), int64Arg(call, 3));
}
void emitterStream(Call& call, RValue&) {
  if (Emitter* e = element<Emitter, kEmitters>(call)) {
    e->type = idArg(call, 2);
    // Only stores the stream settings on the emitter; no particles are made here.
    e->number = idArg(call, 3);
  }
}

void attractorPosition(Call& call, RValue&) {
  if (Attractor* a = element<Attractor, kAttractors>(call)) {
    a->x = realArg(call, 2);
    a->y = realArg(call, 3);
  }
}
void attractorForce(Call& call, RValue&) {
  if (Attractor* a = element<Attractor, kAttractors>(call)) {
    a->force = realArg(call, 2);
    a->distance = realArg(call, 3);
    a->kind = idArg(call, 4);
    // Argument 5 is read as a flag.
    a->additive = flagArg(call, 5);
  }
}

void destroyerRegion(Call& call, RValue&) {
  if (Destroyer* d = element<Destroyer, kDestroyers>(call)) d->region = regionAt(call, idArg(call, 6));
}

void deflectorRegion(Call& call, RValue&) {
  // Deflector regions are always rectangles and take no shape argument, hence a count of 6.
  if (Deflector* d = element<Deflector, kDeflectors>(call)) d->region = regionAt(call, kRectangle);
}
void deflectorKind(Call& call, RValue&) {
  if (Deflector* d = element<Deflector, kDeflectors>(call)) d->kind = idArg(call, 2);
}
void deflectorFriction(Call& call, RValue&) {
  if (Deflector* d = element<Deflector, kDeflectors>(call)) d->friction = realArg(call, 2);
}

void changerRegion(Call& call, RValue&) {
  if (Changer* c = element<Changer, kChangers>(call)) c->region = regionAt(call, idArg(call, 6));
}
void changerKind(Call& call, RValue&) {
  if (Changer* c = element<Changer, kChangers>(call)) c->kind = idArg(call, 2);
}
void changerTypes(Call& call, RValue&) {
  if (Changer* c = element<Changer, kChangers>(call)) {
    c->type1 = idArg(call, 2);
    c->type2 = idArg(call, 3);
  }
}

// Expands to the five common entries for one family: "emitter" gives part_emitter_create with 1
// argument, then destroy with 2, destroy_all with 1, exists with 2 and clear with 2.
#define TESSALY_ELEMENT_FAMILY(prefix, E, T)                                                               \
  {"part_" prefix "_create", create<E, T>, 1}, {"part_" prefix "_destroy", destroy<E, T>, 2},              \
      {"part_" prefix "_destroy_all", destroyAll<E, T>, 1}, {"part_" prefix "_exists", exists<E, T>, 2}, { \
    "part_" prefix "_clear", clear<E, T>, 2                                                                \
  }

constexpr script::FunctionSpec kFunctions[] = {
    TESSALY_ELEMENT_FAMILY("emitter", Emitter, kEmitters),
    {"part_emitter_region", emitterRegion, 8},
    {"part_emitter_burst", emitterBurst, 4},
    {"part_emitter_stream", emitterStream, 4},
    TESSALY_ELEMENT_FAMILY("attractor", Attractor, kAttractors),
    {"part_attractor_position", attractorPosition, 4},
    {"part_attractor_force", attractorForce, 6},
    TESSALY_ELEMENT_FAMILY("destroyer", Destroyer, kDestroyers),
    {"part_destroyer_region", destroyerRegion, 7},
    TESSALY_ELEMENT_FAMILY("deflector", Deflector, kDeflectors),
    {"part_deflector_region", deflectorRegion, 6},
    {"part_deflector_kind", deflectorKind, 3},
    {"part_deflector_friction", deflectorFriction, 3},
    TESSALY_ELEMENT_FAMILY("changer", Changer, kChangers),
    {"part_changer_region", changerRegion, 7},
    {"part_changer_kind", changerKind, 3},
    {"part_changer_types", changerTypes, 4},
};

#undef TESSALY_ELEMENT_FAMILY

}  // namespace

// Hands out the whole table as a span.
std::span<const script::FunctionSpec> elementFunctions() {
  return kFunctions;
}

}  // namespace tessaly::particles
