/*
 * Script functions that set a particle type's fields. Each handler looks the type up from argument
 * 0 and returns quietly when it does not exist. Settings made of four reals share one template
 * that reads arguments 1 to 4 into a Range. The colour setters share a template that sets the
 * colour mode and a fixed number of values. The table also registers the aliases part_type_color,
 * as the three-colour setter, and part_type_alpha, as alpha3.
 */
#include "particles/ParticleFamilies.h"

namespace tessaly::particles {

namespace {

using script::Call;
using script::RValue;

void create(Call& call, RValue& result) {
  result.setReal(particlesOf(call).types.create());
}
void destroy(Call& call, RValue&) {
  particlesOf(call).types.destroy(int64Arg(call, 0));
}
void exists(Call& call, RValue& result) {
  result.setReal(typeArg(call, 0) ? 1 : 0);
}
void clear(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) *t = ParticleType{};
}

void shape(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    t->shape = idArg(call, 1);
    // Choosing a shape drops the sprite by setting it to -1, while setting a sprite leaves the
    // shape as it is.
    t->sprite = -1;
  }
}
void sprite(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    t->sprite = idArg(call, 1);
    t->animate = flagArg(call, 2);
    t->stretch = flagArg(call, 3);
    t->randomImage = flagArg(call, 4);
  }
}

Range rangeAt(const Call& call) {
  // Arguments 1 to 4 fill Range's members in declaration order.
  return {realArg(call, 1), realArg(call, 2), realArg(call, 3), realArg(call, 4)};
}
template <Range ParticleType::*Field>
void range(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) t->*Field = rangeAt(call);
}

void scale(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    t->xscale = realArg(call, 1);
    t->yscale = realArg(call, 2);
  }
}
void life(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    // Life bounds go through idArg, so they are taken as whole steps.
    t->lifeMin = idArg(call, 1);
    t->lifeMax = idArg(call, 2);
  }
}
void step(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    // The number comes before the type, matching the argument order. A zero number spawns nothing
    // each step.
    t->stepNumber = idArg(call, 1);
    t->stepType = idArg(call, 2);
  }
}
void death(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    t->deathNumber = idArg(call, 1);
    t->deathType = idArg(call, 2);
  }
}
void orientation(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    // Reads the same four arguments as the range setters, plus argument 5 as the relative flag.
    t->angle = rangeAt(call);
    t->angleRelative = flagArg(call, 5);
  }
}
void gravity(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    // The update turns amount and direction into a velocity once per type. A zero amount skips
    // gravity altogether.
    t->gravityAmount = realArg(call, 1);
    t->gravityDirection = realArg(call, 2);
  }
}

// The colour functions set the mode and the first `count` values; the others keep theirs.
template <ColourMode Mode, int Count>
void colour(Call& call, RValue&) {
  ParticleType* t = typeArg(call, 0);
  if (!t) return;
  // In the update, modes above Three keep the colour drawn at creation. One keeps its colour after
  // age 0, Two blends across the whole life, and Three blends in two halves.
  t->colourMode = Mode;
  // Reads arguments 1 to Count; for example, color_rgb with Count 6 reads arguments 1 to 6 into
  // colour[0] to colour[5].
  for (int i = 0; i < Count; ++i) t->colour[i] = realArg(call, 1 + i);
}

void alpha1(Call& call, RValue&) {
  // With all three stages equal, the alpha stays constant over the particle's life.
  if (ParticleType* t = typeArg(call, 0)) t->alphaStart = t->alphaMiddle = t->alphaEnd = realArg(call, 1);
}
void alpha2(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    t->alphaStart = realArg(call, 1);
    t->alphaEnd = realArg(call, 2);
    // ParticleAlpha passes through the middle value at half life, so start 1 and end 0 give a
    // middle of 0.5 and a straight fade.
    t->alphaMiddle = (t->alphaStart + t->alphaEnd) / 2;
  }
}
void alpha3(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) {
    t->alphaStart = realArg(call, 1);
    t->alphaMiddle = realArg(call, 2);
    t->alphaEnd = realArg(call, 3);
  }
}
void blend(Call& call, RValue&) {
  if (ParticleType* t = typeArg(call, 0)) t->additive = flagArg(call, 1);
}

constexpr script::FunctionSpec kFunctions[] = {
    {"part_type_create", create, 0},
    {"part_type_destroy", destroy, 1},
    {"part_type_exists", exists, 1},
    {"part_type_clear", clear, 1},
    {"part_type_shape", shape, 2},
    {"part_type_sprite", sprite, 5},
    {"part_type_size", range<&ParticleType::size>, 5},
    {"part_type_scale", scale, 3},
    {"part_type_orientation", orientation, 6},
    {"part_type_color1", colour<ColourMode::One, 1>, 2},
    {"part_type_color2", colour<ColourMode::Two, 2>, 3},
    {"part_type_color3", colour<ColourMode::Three, 3>, 4},
    {"part_type_color", colour<ColourMode::Three, 3>, 4},
    {"part_type_color_mix", colour<ColourMode::Mix, 2>, 3},
    {"part_type_color_rgb", colour<ColourMode::Rgb, 6>, 7},
    {"part_type_color_hsv", colour<ColourMode::Hsv, 6>, 7},
    {"part_type_alpha1", alpha1, 2},
    {"part_type_alpha2", alpha2, 3},
    {"part_type_alpha3", alpha3, 4},
    {"part_type_alpha", alpha3, 4},
    {"part_type_blend", blend, 2},
    {"part_type_life", life, 3},
    {"part_type_step", step, 3},
    {"part_type_death", death, 3},
    {"part_type_speed", range<&ParticleType::speed>, 5},
    {"part_type_direction", range<&ParticleType::direction>, 5},
    {"part_type_gravity", gravity, 3},
};

}  // namespace

std::span<const script::FunctionSpec> typeFunctions() {
  return kFunctions;
}

}  // namespace tessaly::particles
