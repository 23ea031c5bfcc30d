/*
 * Holds a runtime's particle types and systems and connects them to the runtime's phases and
 * script functions. simulation() pairs the type table with the runtime's random source for every
 * update and creation. Shape textures are made lazily, when a system is created and again before
 * each draw, so a missing texture is rebuilt on demand. The world's draw and update phases only
 * touch systems whose automatic flags are set. installParticles must run first, since
 * `particles(rt)` dereferences the state it creates.
 */
#include "particles/Particles.h"

#include <cmath>
#include <memory>

#include "graphics/Graphics.h"
#include "particles/ParticleDraw.h"
#include "particles/ParticleFamilies.h"
#include "particles/ParticleShapes.h"
#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::particles {

Simulation Particles::simulation() {
  // Every update and creation draws from the one runtime random source, so results depend on the
  // order systems are updated in.
  return {types, rt_.random};
}

std::int32_t Particles::createSystem() {
  const std::int32_t id = systems.create();
  // Textures that are already valid are skipped, so each later creation only pays for the checks.
  makeShapes();
  return id;
}

void Particles::makeShapes() {
  graphics::TextureTable& textures = graphics::graphics(rt_).textures;
  for (int shape = 0; shape < kShapeCount; ++shape) {
    std::int32_t& texture = shapeTextures[static_cast<std::size_t>(shape)];
    if (textures.valid(texture)) continue;
    texture = textures.fromAlpha(kShapeSide, kShapeSide, ShapeImage(shape));
  }
}

// Finds the greatest depth strictly below `depth` among auto-drawn systems, or kNone when there is
// none; for example, depths 10, 5 and -3 with `depth` 6 give 5.
double Particles::largestDepthBelow(double depth) const {
  double largest = kNone;
  for (std::int32_t id = 0; id < systems.end(); ++id)
    if (const RParticleSystem* s = systems.find(id);
        s && s->automaticDraw && s->depth < depth && s->depth > largest)
      largest = s->depth;
  return largest;
}

void Particles::drawAt(Runtime& rt, double depth) {
  makeShapes();
  // Depths match within 0.01, so a system at depth 5.005 is drawn at depth 5.
  for (std::int32_t id = 0; id < systems.end(); ++id)
    if (const RParticleSystem* s = systems.find(id);
        s && s->automaticDraw && std::abs(s->depth - depth) <= 0.01)
      DrawSystem(graphics::graphics(rt), types, *s, shapeTextures);
}

void Particles::update(Runtime&) {
  for (std::int32_t id = 0; id < systems.end(); ++id)
    if (RParticleSystem* s = systems.find(id); s && s->automaticUpdate) UpdateSystem(simulation(), *s);
}

// Only the particles of the two effect systems are removed; the systems and their types stay for
// the next effect.
void Particles::clearEffects(Runtime&) {
  for (const std::int32_t id : {effects.below, effects.above})
    if (RParticleSystem* s = systems.find(id)) s->particles.clear();
}

Particles& particles(Runtime& rt) {
  return *rt.particles;
}

void installParticles(Runtime& rt) {
  rt.particles = runtime::makeState<Particles>(rt);
  world::World& w = world::world(rt);
  // The same object serves the world both as its drawing hook and as its phase hook.
  w.particles = rt.particles.get();
  w.particlePhases = rt.particles.get();
  for (auto family :
       {particleActions(), typeFunctions(), systemFunctions(), elementFunctions(), effectFunctions()})
    rt.functions.registerFamily(family);
}

}  // namespace tessaly::particles
