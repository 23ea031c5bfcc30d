#include "graphics/opengl/GlBatch.h"

#include <algorithm>

namespace tessaly::graphics::opengl {

namespace {

// A batch ends at this many vertices (a single larger draw still goes through alone). A few
// thousand cost next to nothing per draw call, and a software rasteriser shades the vertices
// of one draw call while its threads still fill the pixels of the one before (bench/README.md).
constexpr std::size_t kMaxVertices = std::size_t{1} << 13;

Shape shapeOf(Primitive kind) {
  switch (kind) {
    case Primitive::PointList:
      return Shape::Points;
    case Primitive::LineList:
    case Primitive::LineStrip:
      return Shape::Lines;
    default:
      return Shape::Triangles;
  }
}

// Appends the list indices of `count` vertices of `kind` starting at `base`. The first index of
// every line or triangle is the vertex the old device took the flat colour from: vertex i of a
// strip, vertex i + 1 of a fan (the hub is shared by all). The order of the other two keeps the
// winding the strip or fan gave the triangle.
void appendIndices(std::vector<std::uint32_t>& out, Primitive kind, std::uint32_t base, std::uint32_t count) {
  switch (kind) {
    case Primitive::PointList:
      for (std::uint32_t i = 0; i < count; ++i) out.push_back(base + i);
      break;
    case Primitive::LineList:
      for (std::uint32_t i = 0; i + 1 < count; i += 2) out.insert(out.end(), {base + i, base + i + 1});
      break;
    case Primitive::LineStrip:
      for (std::uint32_t i = 0; i + 1 < count; ++i) out.insert(out.end(), {base + i, base + i + 1});
      break;
    case Primitive::TriangleList:
      for (std::uint32_t i = 0; i + 2 < count; i += 3)
        out.insert(out.end(), {base + i, base + i + 1, base + i + 2});
      break;
    case Primitive::TriangleStrip:
      for (std::uint32_t i = 0; i + 2 < count; ++i) {
        if (i % 2 == 0)
          out.insert(out.end(), {base + i, base + i + 1, base + i + 2});
        else
          out.insert(out.end(), {base + i, base + i + 2, base + i + 1});
      }
      break;
    case Primitive::TriangleFan:
      for (std::uint32_t i = 0; i + 2 < count; ++i) out.insert(out.end(), {base + i + 1, base + i + 2, base});
      break;
  }
}

}  // namespace

int GlBatch::slotOf(GLuint page) {
  for (int i = 0; i < slotCount_; ++i)
    if (slots_[static_cast<std::size_t>(i)] == page) return i;
  if (slotCount_ == kMaxSlots) return -1;
  slots_[static_cast<std::size_t>(slotCount_)] = page;
  return slotCount_++;
}

bool GlBatch::add(Primitive kind, GLuint page, int layer, Addressing addressing,
                  std::span<const Vertex> vertices) {
  const Shape shape = shapeOf(kind);
  if (empty()) {
    slotCount_ = 0;
  } else {
    if (shape != shape_ || (page != 0) != textured() || vertices_.size() + vertices.size() > kMaxVertices)
      return false;
    if (page != 0 && addressing != addressing_) return false;
  }
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::size_t indexCount = indices_.size();
  appendIndices(indices_, kind, base, static_cast<std::uint32_t>(vertices.size()));
  if (indices_.size() == indexCount) return true;  // too few vertices for one primitive
  const int slot = page != 0 ? slotOf(page) : 0;
  if (slot < 0) {
    indices_.resize(indexCount);
    return false;
  }
  shape_ = shape;
  addressing_ = addressing;
  const auto sample = static_cast<std::uint32_t>(slot) | static_cast<std::uint32_t>(layer) << 8;
  for (const Vertex& v : vertices) vertices_.push_back({v.x, v.y, v.z, v.colour, v.u, v.v, sample});
  return true;
}

bool GlBatch::uses(GLuint page) const {
  const auto bound = pages();
  return std::find(bound.begin(), bound.end(), page) != bound.end();
}

void GlBatch::clear() {
  vertices_.clear();
  indices_.clear();
  slotCount_ = 0;
}

}  // namespace tessaly::graphics::opengl
