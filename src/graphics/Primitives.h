#pragma once
#include <cstdint>

// Primitives built vertex by vertex: the drawing functions, and text, paths and particles.
namespace tessaly::graphics {

class Graphics;

// Starts an empty primitive of a pr_ kind, with a texture id (-1: none).
void primitiveBegin(Graphics& g, std::int32_t kind, std::int32_t texture = -1);
// Appends a vertex at the current depth; from the 1002nd on they are ignored.
void primitiveVertex(Graphics& g, double x, double y, std::uint32_t colour, double u = 0, double v = 0);
// Draws the whole primitives the vertices make; a kind outside 1..6 draws nothing. The vertices
// stay until the next begin.
void primitiveEnd(Graphics& g);

}  // namespace tessaly::graphics
