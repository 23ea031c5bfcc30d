/*
 * Draws one frame of a screen transition from the old surface A to the new surface B at progress
 * f, over the region's size. TransitionState maps kind numbers to script or built-in functions.
 * DrawTransitionFrame handles the push, fade-through-black and interlaced kinds on their own.
 * Every other kind first draws all of A and then the visible part of B over it. Frame bundles the
 * two textures, region size and progress for each drawing helper.
 */
#include "graphics/Transitions.h"

#include <cmath>

#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "graphics/Quads.h"

namespace tessaly::graphics {

void TransitionState::define(std::int32_t kind, std::int32_t function, const std::string& name) {
  // Growing 1000 past the kind leaves room for nearby kinds without another resize; names are kept
  // the same length, and undefined kinds hold -1.
  if (kind >= static_cast<std::int32_t>(functions.size())) {
    functions.resize(static_cast<std::size_t>(kind) + 1000, -1);
    names.resize(functions.size());
  }
  functions[static_cast<std::size_t>(kind)] = function;
  names[static_cast<std::size_t>(kind)] = name;
}

namespace {

double rnd(double v) {
  return std::nearbyint(v);
}

// The two pictures of one frame and what drawing them needs.
struct Frame {
  Graphics& g;
  std::int32_t a, b;  // textures, -1 when the surface is gone
  double w, h, f;

  void whole(std::int32_t texture, double x, double y, double alpha = 1) const {
    drawTextureQuad(g, texture, {0, 0, w, h}, {x, y}, QuadColours::all(deviceColour(0xFFFFFF, alpha)));
  }
  void partOfB(double left, double top, double width, double height) const {
    if (width <= 0 || height <= 0) return;
    // B's rectangle is drawn at the same position it has in B, so it lines up with the full
    // picture.
    drawTextureQuad(g, b, {left, top, width, height}, {left, top}, QuadColours{});
  }
  // B turned by theta degrees and scaled by f, its centre on the region's centre.
  void spin(double theta) const {
    const double r = theta * M_PI / 180.0;
    // The corner position is chosen so the turned, scaled quad's centre lands on the region's
    // centre.
    const double x = w / 2 - (f / 2) * (w * std::cos(r) + h * std::sin(r));
    const double y = h / 2 - (f / 2) * (h * std::cos(r) - w * std::sin(r));
    drawTextureQuad(g, b, {0, 0, w, h}, {x, y, 0, 0, f, f, theta}, QuadColours{});
  }
  // Kinds 1 to 4: B grows in from one side.
  void grow(std::int32_t side, double fraction) const {
    // For example, w 640 and fraction 0.25 give a 160-pixel band; side 4 and any other value grow
    // from the bottom.
    const double pw = rnd(w * fraction), ph = rnd(h * fraction);
    switch (side) {
      case 1:
        return partOfB(0, 0, pw, h);
      case 2:
        return partOfB(w - pw, 0, pw, h);
      case 3:
        return partOfB(0, 0, w, ph);
      default:
        return partOfB(0, h - ph, w, ph);
    }
  }
};

// Every other strip of B shows up from the chosen side, then the rest of B grows in.
void interlaced(const Frame& fr, std::int32_t kind, std::int32_t steps) {
  // Kinds 10 to 13 map to sides 1 to 4.
  const std::int32_t side = kind - 9;  // 1 left, 2 right, 3 top, 4 bottom
  // n counts steps shown; g is the number of strip pairs. With steps 20 and f 0.75, n is 15 and g
  // is 10.
  const double n = rnd(fr.f * steps);
  const std::int32_t g = steps / 2;
  if (n == steps) return fr.whole(fr.b, 0, 0);
  fr.whole(fr.a, 0, 0);
  // Once n passes g, the rest of B grows in: in the example, by (15 - 10) / 10 = 0.5 of the
  // region.
  if (g < n) fr.grow(side, (n - g) / g);
  const bool fromStart = side == 1 || side == 3;
  const bool horizontal = side <= 2;
  // Strip i covers 1/steps of the region at offset 2i/steps, so only every other strip shows. From
  // the start, strips up to n appear; from the end, strips from g - n on appear.
  for (std::int32_t i = 0; i <= g; ++i) {
    if (fromStart ? !(i <= n) : !(i >= g - n)) continue;
    if (horizontal)
      fr.partOfB(rnd(2.0 * i * fr.w / steps), 0, rnd(fr.w / steps), fr.h);
    else
      fr.partOfB(0, rnd(2.0 * i * fr.h / steps), fr.w, rnd(fr.h / steps));
  }
}

}  // namespace

void DrawTransitionFrame(Graphics& g, std::int32_t kind, std::int32_t oldImage, std::int32_t newImage,
                         double f, std::int32_t steps) {
  const Surface* oldSurface = g.surfaces.get(oldImage);
  const Surface* newSurface = g.surfaces.get(newImage);
  const Frame fr{g,
                 oldSurface ? oldSurface->texture : -1,
                 newSurface ? newSurface->texture : -1,
                 static_cast<double>(g.regionWidth()),
                 static_cast<double>(g.regionHeight()),
                 f};
  const double w = fr.w, h = fr.h;
  // dx and dy are the rounded distances moved at this progress.
  const double dx = rnd(w * f), dy = rnd(h * f);
  switch (kind) {
    case 14:
      // Kinds 14 to 17 push A off one side while B follows right next to it.
      fr.whole(fr.a, dx, 0);
      return fr.whole(fr.b, dx - w, 0);
    case 15:
      fr.whole(fr.a, -dx, 0);
      return fr.whole(fr.b, w - dx, 0);
    case 16:
      fr.whole(fr.a, 0, dy);
      return fr.whole(fr.b, 0, dy - h);
    case 17:
      fr.whole(fr.a, 0, -dy);
      return fr.whole(fr.b, 0, h - dy);
    case 21:
      // The screen is first cleared to opaque black, then A fades out in the first half and B
      // fades in during the second; f 0.75 draws B at alpha 0.5.
      if (g.device()) g.device()->clear(0xFF000000, true, false);
      return f > 0.5 ? fr.whole(fr.b, 0, 0, 2 * f - 1) : fr.whole(fr.a, 0, 0, 1 - 2 * f);
    case 10:
    case 11:
    case 12:
    case 13:
      return interlaced(fr, kind, steps);
    default:
      break;
  }
  fr.whole(fr.a, 0, 0);
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      return fr.grow(kind, f);
    case 5:
      // A rectangle of B scaled by f and centred in the region.
      return fr.partOfB(rnd((w - w * f) * 0.5), rnd((h - h * f) * 0.5), rnd(w * f), rnd(h * f));
    case 6:
      // Kinds 6 to 9 slide B over a still A.
      return fr.whole(fr.b, dx - w, 0);
    case 7:
      return fr.whole(fr.b, w - dx, 0);
    case 8:
      return fr.whole(fr.b, 0, dy - h);
    case 9:
      return fr.whole(fr.b, 0, h - dy);
    case 18:
      // The angle grows with the square root of f while spin scales B by f.
      return fr.spin(360 * std::sqrt(f));
    case 19:
      return fr.spin(-360 * std::sqrt(f));
    case 20:
      // B fades in over A with alpha f.
      return fr.whole(fr.b, 0, 0, f);
    default:
      return;
  }
}

}  // namespace tessaly::graphics
