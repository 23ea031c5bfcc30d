/*
 * Binds the script functions that build a primitive vertex by vertex to the Primitives calls on
 * the runtime's Graphics. A script calls draw_primitive_begin or draw_primitive_begin_texture,
 * then any number of vertex functions, then draw_primitive_end. Every step goes to the single
 * primitive kept in the draw state. Vertex functions without a colour argument use the current
 * drawing colour.
 */
#include "graphics/DrawArguments.h"
#include "graphics/DrawFamilies.h"
#include "graphics/Primitives.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using script::Call;
using script::RValue;

// Turns the colour argument at index `colour` and the real just after it into one device colour.
std::uint32_t vertexColour(const Call& call, int colour) {
  return deviceColour(colourArg(call, colour), realArg(call, colour + 1));
}

// No texture argument, so the primitive gets the default texture -1.
void draw_primitive_begin(Call& call, RValue&) {
  primitiveBegin(graphics(call.rt), int32Arg(call, 0));
}
void draw_primitive_begin_texture(Call& call, RValue&) {
  primitiveBegin(graphics(call.rt), int32Arg(call, 0), int32Arg(call, 1));
}

void draw_vertex(Call& call, RValue&) {
  Graphics& g = graphics(call.rt);
  primitiveVertex(g, realArg(call, 0), realArg(call, 1), g.drawState.colour);
}
void draw_vertex_color(Call& call, RValue&) {
  primitiveVertex(graphics(call.rt), realArg(call, 0), realArg(call, 1), vertexColour(call, 2));
}
void draw_vertex_texture(Call& call, RValue&) {
  Graphics& g = graphics(call.rt);
  // The texture coordinates are arguments 2 and 3, after x and y.
  primitiveVertex(g, realArg(call, 0), realArg(call, 1), g.drawState.colour, realArg(call, 2),
                  realArg(call, 3));
}
void draw_vertex_texture_color(Call& call, RValue&) {
  // Here the colour pair sits at 4 and 5, after u and v at 2 and 3, so vertexColour starts at 4.
  primitiveVertex(graphics(call.rt), realArg(call, 0), realArg(call, 1), vertexColour(call, 4),
                  realArg(call, 2), realArg(call, 3));
}

void draw_primitive_end(Call& call, RValue&) {
  primitiveEnd(graphics(call.rt));
}

// The number after each function is its argument count.
constexpr script::FunctionSpec kFunctions[] = {
    {"draw_primitive_begin", draw_primitive_begin, 1},
    {"draw_primitive_begin_texture", draw_primitive_begin_texture, 2},
    {"draw_vertex", draw_vertex, 2},
    {"draw_vertex_color", draw_vertex_color, 4},
    {"draw_vertex_texture", draw_vertex_texture, 4},
    {"draw_vertex_texture_color", draw_vertex_texture_color, 6},
    {"draw_primitive_end", draw_primitive_end, 0},
};

}  // namespace

// Registration reads the whole table through this span.
std::span<const script::FunctionSpec> primitiveFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
