/*
 * Script functions for particle systems. Every handler that takes a system looks it up from
 * argument 0 and quietly does nothing when it does not exist. The handlers then reset or edit the
 * system's fields, run one update or draw, or create particles through the shared creation code.
 * kFunctions maps each script name to its handler and argument count, and systemFunctions hands
 * that table out for registration.
 */
#include "graphics/Graphics.h"
#include "particles/ParticleDraw.h"
#include "particles/ParticleFamilies.h"

namespace tessaly::particles {

namespace {

using script::Call;
using script::RValue;

void create(Call& call, RValue& result) {
  result.setReal(particlesOf(call).createSystem());
}
void destroy(Call& call, RValue&) {
  // The raw id goes straight to the table without an existence check, unlike the other handlers.
  particlesOf(call).systems.destroy(int64Arg(call, 0));
}
void exists(Call& call, RValue& result) {
  result.setReal(systemArg(call, 0) ? 1 : 0);
}
void clear(Call& call, RValue&) {
  // Resets the whole system to its defaults, including its flags, depth and position, not just its
  // particles as particlesClear does.
  if (RParticleSystem* s = systemArg(call, 0)) *s = RParticleSystem{};
}

// One handler per bool member, chosen by a pointer-to-member, serves the draw order and both
// automatic flags.
template <bool RParticleSystem::*Flag>
void flag(Call& call, RValue&) {
  if (RParticleSystem* s = systemArg(call, 0)) s->*Flag = flagArg(call, 1);
}
void depth(Call& call, RValue&) {
  if (RParticleSystem* s = systemArg(call, 0)) s->depth = realArg(call, 1);
}
void position(Call& call, RValue&) {
  if (RParticleSystem* s = systemArg(call, 0)) {
    s->x = realArg(call, 1);
    s->y = realArg(call, 2);
  }
}

void update(Call& call, RValue&) {
  // Runs one step whether or not automaticUpdate is set, so scripts can drive a system by hand.
  if (RParticleSystem* s = systemArg(call, 0)) UpdateSystem(particlesOf(call).simulation(), *s);
}
void drawit(Call& call, RValue&) {
  RParticleSystem* s = systemArg(call, 0);
  if (!s) return;
  Particles& p = particlesOf(call);
  // As in drawAt, missing shape textures are remade before drawing; the automaticDraw flag is
  // ignored here.
  p.makeShapes();
  DrawSystem(graphics::graphics(call.rt), p.types, *s, p.shapeTextures);
}

void particlesCreate(Call& call, RValue&) {
  if (RParticleSystem* s = systemArg(call, 0))
    CreateParticles(particlesOf(call).simulation(), *s, realArg(call, 1), realArg(call, 2), idArg(call, 3),
                    int64Arg(call, 4));
}
void particlesCreateColour(Call& call, RValue&) {
  RParticleSystem* s = systemArg(call, 0);
  if (!s) return;
  // Only particles added past this index are recoloured; with 10 existing particles and 3 created,
  // indices 10 to 12 get the colour. When the system fills up, fewer are added and only those
  // change.
  const std::size_t first = s->particles.size();
  CreateParticles(particlesOf(call).simulation(), *s, realArg(call, 1), realArg(call, 2), idArg(call, 3),
                  int64Arg(call, 5));
  // The colour is argument 4, while the count comes from argument 5.
  const auto colour = static_cast<std::int32_t>(int64Arg(call, 4));
  for (std::size_t i = first; i < s->particles.size(); ++i) s->particles[i].colour = colour;
}
void particlesClear(Call& call, RValue&) {
  if (RParticleSystem* s = systemArg(call, 0)) s->particles.clear();
}
void particlesCount(Call& call, RValue& result) {
  // The result is left untouched when the system does not exist.
  if (RParticleSystem* s = systemArg(call, 0)) result.setReal(static_cast<double>(s->particles.size()));
}

// The third column is the number of script arguments each function takes.
constexpr script::FunctionSpec kFunctions[] = {
    {"part_system_create", create, 0},
    {"part_system_destroy", destroy, 1},
    {"part_system_exists", exists, 1},
    {"part_system_clear", clear, 1},
    {"part_system_draw_order", flag<&RParticleSystem::oldToNew>, 2},
    {"part_system_depth", depth, 2},
    {"part_system_position", position, 3},
    {"part_system_automatic_update", flag<&RParticleSystem::automaticUpdate>, 2},
    {"part_system_automatic_draw", flag<&RParticleSystem::automaticDraw>, 2},
    {"part_system_update", update, 1},
    {"part_system_drawit", drawit, 1},
    {"part_particles_create", particlesCreate, 5},
    {"part_particles_create_color", particlesCreateColour, 6},
    {"part_particles_clear", particlesClear, 1},
    {"part_particles_count", particlesCount, 1},
};

}  // namespace

std::span<const script::FunctionSpec> systemFunctions() {
  return kFunctions;
}

}  // namespace tessaly::particles
