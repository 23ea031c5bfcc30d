/*
 * Implements the script functions that query the texture table, set texture filtering and
 * blending, and get a sprite frame's texture id. Flag settings go through the graphics render
 * state, and repeat is a field of the draw state.
 */
#include "graphics/DrawArguments.h"
#include "graphics/DrawFamilies.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

void texture_exists(Call& call, RValue& result) {
  result.setReal(graphics(call.rt).textures.valid(int32Arg(call, 0)) ? 1 : 0);
}
void texture_get_width(Call& call, RValue& result) {
  // The fraction of the texture's width that the image covers; an invalid id gives 1.
  result.setReal(graphics(call.rt).textures.widthFraction(int32Arg(call, 0)));
}
void texture_get_height(Call& call, RValue& result) {
  result.setReal(graphics(call.rt).textures.heightFraction(int32Arg(call, 0)));
}

// texture_preload and texture_set_priority: OpenGL decides for itself where textures live, so
// there is nothing to ask of it.
void leaveToDriver(Call&, RValue&) {}

// Reads the whole render state, changes one field and sets it back, so setState always receives a
// complete state.
template <bool RenderState::*Field>
void setRenderFlag(Call& call, RValue&) {
  Graphics& g = graphics(call.rt);
  RenderState state = g.state();
  state.*Field = flagArg(call, 0);
  g.setState(state);
}
void texture_set_repeat(Call& call, RValue&) {
  // Repeat is stored in the draw state directly rather than through setState.
  graphics(call.rt).drawState.textureRepeat = flagArg(call, 0);
}

void sprite_get_texture(Call& call, RValue& result) {
  const Graphics& g = graphics(call.rt);
  const std::int32_t sprite = int32Arg(call, 0);
  if (!g.sprites || !g.sprites->sprite(sprite)) {
    // With no such sprite the result is left as it was.
    script::ReportActionError(call.rt, "Trying to get texture from non-existing sprite.", false);
    return;
  }
  result.setReal(g.sprites->texture(sprite, imageOf(call.self, intArg(call, 1))));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"texture_exists", texture_exists, 1},
    {"texture_get_width", texture_get_width, 1},
    {"texture_get_height", texture_get_height, 1},
    {"texture_preload", leaveToDriver, 1},
    {"texture_set_priority", leaveToDriver, 2},
    {"texture_set_interpolation", setRenderFlag<&RenderState::interpolate>, 1},
    {"texture_set_blending", setRenderFlag<&RenderState::textureBlend>, 1},
    {"texture_set_repeat", texture_set_repeat, 1},
    {"sprite_get_texture", sprite_get_texture, 2},
};

}  // namespace

std::span<const script::FunctionSpec> textureFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
