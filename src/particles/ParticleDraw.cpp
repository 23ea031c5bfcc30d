/*
 * Draws a particle system as one textured quad per particle, in creation order or its reverse. A
 * type's look, sprite frames or a built-in shape texture, is looked up once per run of that type,
 * and particles with nothing to draw are skipped. The blend state switches only when the type's
 * additive flag changes, and the caller's state is restored at the end.
 */
#include "particles/ParticleDraw.h"

#include <cmath>

#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "graphics/Quads.h"
#include "particles/ParticleShapes.h"
#include "particles/Wiggle.h"

namespace tessaly::particles {

namespace {

// What a type draws with: a texture per image and the origin.
struct Look {
  const script::SpriteInfo* sprite = nullptr;  // null: the built-in shape
  std::int32_t shapeTexture = -1;
  double xorigin = kShapeOrigin, yorigin = kShapeOrigin;
  bool drawable = false;
};

Look lookOf(const graphics::Graphics& g, const ParticleType& t,
            const std::array<std::int32_t, kShapeCount>& shapes) {
  Look look;
  // A sprite that resolves wins; a type whose sprite id finds nothing falls back to its shape.
  if (t.sprite >= 0 && g.sprites) look.sprite = g.sprites->sprite(t.sprite);
  if (look.sprite) {
    look.xorigin = look.sprite->xoffset;
    look.yorigin = look.sprite->yoffset;
    look.drawable = look.sprite->imageCount > 0;
  } else if (t.shape >= 0 && t.shape < kShapeCount) {
    look.shapeTexture = shapes[static_cast<std::size_t>(t.shape)];
    look.drawable = look.shapeTexture >= 0;
  }
  return look;
}

std::int64_t imageOf(const ParticleType& t, const Look& look, const Particle& p) {
  if (!t.animate) return p.startImage;
  if (t.stretch)
    return p.life > 0
               ? p.startImage + static_cast<std::int64_t>(std::floor(
                                    double(look.sprite ? look.sprite->imageCount : 1) * p.age / p.life))
               : p.startImage;
  return std::int64_t{p.startImage} + p.age;
}

}  // namespace

void DrawSystem(graphics::Graphics& g, const TypeTable& types, const RParticleSystem& system,
                const std::array<std::int32_t, kShapeCount>& shapes) {
  const graphics::RenderState saved = g.state();
  graphics::RenderState normal = saved;
  normal.interpolate = true;
  graphics::RenderState additive = normal;
  additive.sourceBlend = 5;
  additive.destinationBlend = 2;
  g.setState(normal);
  bool anyAdditive = false;
  bool blendingAdditively = false;
  // The look of the type drawn last, so a run of one type looks its sprite up once.
  std::int32_t lookType = -1;
  const ParticleType* t = nullptr;
  Look look;
  const std::size_t n = system.particles.size();
  for (std::size_t k = 0; k < n; ++k) {
    // With oldToNew the oldest particle is drawn first, otherwise the newest.
    const Particle& p = system.particles[system.oldToNew ? k : n - 1 - k];
    if (p.type != lookType) {
      lookType = p.type;
      t = types.find(p.type);
      // An unknown type gets an empty Look, which is not drawable, so t is never used while null.
      look = t ? lookOf(g, *t, shapes) : Look{};
    }
    if (!look.drawable) continue;
    const std::int32_t texture =
        look.sprite ? g.sprites->texture(t->sprite, imageOf(*t, look, p)) : look.shapeTexture;
    // The phase, (age + seed) mod 16 divided by 4, lies in [0, 3.75]; the angle uses twice the
    // seed so its wiggle runs out of step with the size's.
    const double size = p.size + t->size.wiggle * triangle(((p.age + p.seed) % 16) / 4.0);
    const double angle = p.angle + (t->angleRelative ? Direction(p) : 0) +
                         t->angle.wiggle * triangle(((p.age + 2 * p.seed) % 16) / 4.0);
    // Blending starts normal, so the first switch is always to additive, and anyAdditive records
    // that an additive particle was drawn.
    if (t->additive != blendingAdditively) {
      blendingAdditively = t->additive;
      g.setState(blendingAdditively ? additive : normal);
      anyAdditive = true;
    }
    const graphics::QuadPlacement at{system.x + p.x,   system.y + p.y,   look.xorigin, look.yorigin,
                                     t->xscale * size, t->yscale * size, angle};
    graphics::drawTextureQuad(
        g, texture, graphics::wholeImage(g, texture), at,
        graphics::QuadColours::all(graphics::deviceColour(p.colour, ParticleAlpha(*t, p))));
  }
  graphics::RenderState after = saved;
  if (anyAdditive) {
    // An additive particle leaves the normal blend mode behind, whatever was set before.
    after.sourceBlend = 5;
    after.destinationBlend = 6;
  }
  g.setState(after);
}

}  // namespace tessaly::particles
