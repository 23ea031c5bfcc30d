/*
 * Binds the script's surface and screen functions to the surface table, the pixel reads and image
 * saving. Handlers read ids as integers and sizes as 32-bit integers. Results go back to the
 * script as reals: true and false become 1 and 0, and a query on a missing surface gives -1. The
 * table pairs each script name with its handler and argument count.
 */
#include "graphics/DrawArguments.h"
#include "graphics/DrawFamilies.h"
#include "graphics/ScreenRead.h"
#include "graphics/ScreenSave.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

void surface_create(Call& call, RValue& result) {
  result.setReal(createSurface(graphics(call.rt), int32Arg(call, 0), int32Arg(call, 1)));
}
void surface_free(Call& call, RValue&) {
  freeSurface(graphics(call.rt), intArg(call, 0));
}
void surface_exists(Call& call, RValue& result) {
  // Existence is a plain table lookup, so a freed id reads 0.
  result.setReal(graphics(call.rt).surfaces.get(intArg(call, 0)) ? 1 : 0);
}

// The queries give -1 for an invalid id.
template <std::int32_t Surface::*Field>
void surface_get(Call& call, RValue& result) {
  // One template serves width, height and texture through a member pointer, instantiated once for
  // each field listed in the table.
  const Surface* surface = graphics(call.rt).surfaces.get(intArg(call, 0));
  result.setReal(surface ? surface->*Field : -1);
}

void surface_set_target(Call& call, RValue& result) {
  result.setReal(setSurfaceTarget(graphics(call.rt), intArg(call, 0)) ? 1 : 0);
}
void surface_reset_target(Call& call, RValue& result) {
  result.setReal(resetSurfaceTarget(graphics(call.rt)) ? 1 : 0);
}

void surface_getpixel(Call& call, RValue& result) {
  // Arguments are the surface id, x and y. The pixel word is converted to double for the script.
  result.setReal(static_cast<double>(
      surfacePixel(graphics(call.rt), intArg(call, 0), intArg(call, 1), intArg(call, 2))));
}
void draw_getpixel(Call& call, RValue& result) {
  result.setReal(static_cast<double>(screenPixel(graphics(call.rt), realArg(call, 0), realArg(call, 1))));
}

void surface_copy(Call& call, RValue&) {
  Graphics& g = graphics(call.rt);
  // Argument 3 is the source. Its whole size is copied to position (1, 2) of destination 0, and
  // copySurfacePart does the clipping.
  const Surface* source = g.surfaces.get(intArg(call, 3));
  // Without a valid source there is no size to copy.
  if (!source) return;
  copySurfacePart(g, intArg(call, 0), int32Arg(call, 1), int32Arg(call, 2), intArg(call, 3), 0, 0,
                  source->width, source->height);
}
void surface_copy_part(Call& call, RValue&) {
  // Arguments are destination, x, y, source, then the source part xs, ys, ws, hs.
  copySurfacePart(graphics(call.rt), intArg(call, 0), int32Arg(call, 1), int32Arg(call, 2), intArg(call, 3),
                  int32Arg(call, 4), int32Arg(call, 5), int32Arg(call, 6), int32Arg(call, 7));
}

// Four integer arguments starting at `first` become x, y, width and height. screen_save_part
// starts at 1, after the name, and surface_save_part at 2, after the id and name.
PixelArea areaAt(const Call& call, int first) {
  return {intArg(call, first), intArg(call, first + 1), intArg(call, first + 2), intArg(call, first + 3)};
}

void screen_save(Call& call, RValue&) {
  // With no area given, the whole back-buffer region is saved.
  saveScreen(call.rt, functions::textArg(call, 0));
}
void screen_save_part(Call& call, RValue&) {
  saveScreen(call.rt, functions::textArg(call, 0), areaAt(call, 1));
}
void surface_save(Call& call, RValue&) {
  saveSurface(call.rt, intArg(call, 0), functions::textArg(call, 1));
}
void surface_save_part(Call& call, RValue&) {
  saveSurface(call.rt, intArg(call, 0), functions::textArg(call, 1), areaAt(call, 2));
}

// Each entry is a script name, a handler and an argument count, matching the positions each
// handler reads.
constexpr script::FunctionSpec kFunctions[] = {
    {"surface_create", surface_create, 2},
    {"surface_free", surface_free, 1},
    {"surface_exists", surface_exists, 1},
    {"surface_get_width", surface_get<&Surface::width>, 1},
    {"surface_get_height", surface_get<&Surface::height>, 1},
    {"surface_get_texture", surface_get<&Surface::texture>, 1},
    {"surface_set_target", surface_set_target, 1},
    {"surface_reset_target", surface_reset_target, 0},
    {"surface_getpixel", surface_getpixel, 3},
    {"surface_save", surface_save, 2},
    {"surface_save_part", surface_save_part, 6},
    {"surface_copy", surface_copy, 4},
    {"surface_copy_part", surface_copy_part, 8},
    {"draw_getpixel", draw_getpixel, 2},
    {"screen_save", screen_save, 1},
    {"screen_save_part", screen_save_part, 5},
};

}  // namespace

std::span<const script::FunctionSpec> surfaceFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
