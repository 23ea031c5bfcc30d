/*
 * Keeps the primitive being built in the draw state. begin resets its kind, texture and vertices;
 * each vertex is appended with the current depth. end hands only the vertices that form whole
 * primitives to Graphics::draw. Vertices outside a begin and end pair go into whatever primitive
 * was last begun.
 */
#include "graphics/Primitives.h"

#include "graphics/Graphics.h"

namespace tessaly::graphics {

namespace {

// How many of n vertices make whole primitives of the kind; 0 when they make none.
std::size_t usedVertices(std::int32_t kind, std::size_t n) {
  // A kind outside the enumerators matches no case and falls to the final return 0. For example, 7
  // vertices of a LineList use 6 and of a TriangleList also 6, while a strip or fan uses all 7.
  switch (static_cast<Primitive>(kind)) {
    case Primitive::PointList:
      return n;
    case Primitive::LineList:
      return n / 2 * 2;
    case Primitive::LineStrip:
      return n >= 2 ? n : 0;
    case Primitive::TriangleList:
      return n / 3 * 3;
    case Primitive::TriangleStrip:
    case Primitive::TriangleFan:
      return n >= 3 ? n : 0;
  }
  return 0;
}

}  // namespace

void primitiveBegin(Graphics& g, std::int32_t kind, std::int32_t texture) {
  PrimitiveBuild& p = g.drawState.primitive;
  p.kind = kind;
  p.texture = texture;
  // Clearing here is the only reset, so vertices from the last end stay until this point.
  p.vertices.clear();
}

void primitiveVertex(Graphics& g, double x, double y, std::uint32_t colour, double u, double v) {
  PrimitiveBuild& p = g.drawState.primitive;
  // Once the vector holds kMaxVertices, further vertices are dropped silently.
  if (p.vertices.size() >= PrimitiveBuild::kMaxVertices) return;
  // Depth is read per vertex, so changing it in the middle of a primitive gives its vertices
  // different z.
  p.vertices.push_back(Vertex{static_cast<float>(x), static_cast<float>(y),
                              static_cast<float>(g.drawState.depth), colour, static_cast<float>(u),
                              static_cast<float>(v)});
}

void primitiveEnd(Graphics& g) {
  const PrimitiveBuild& p = g.drawState.primitive;
  // This check comes before usedVertices and the enum cast, so only kinds 1 to 6 reach the device.
  if (p.kind < 1 || p.kind > 6) return;
  const std::size_t n = usedVertices(p.kind, p.vertices.size());
  if (n == 0) return;
  // The repeat flag is read at end time. Leftover vertices beyond n, such as the 7th of a
  // TriangleList, are not drawn.
  g.draw(static_cast<Primitive>(p.kind), p.texture,
         g.drawState.textureRepeat ? Addressing::Wrap : Addressing::Clamp, std::span(p.vertices.data(), n));
}

}  // namespace tessaly::graphics
