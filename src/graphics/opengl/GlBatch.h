#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Device.h"

namespace tessaly::graphics::opengl {

// What the GPU reads per vertex: the device vertex, and the texture slot of its draw in the low
// byte of `sample` with the layer of that texture above it.
struct GpuVertex {
  float x, y, z;
  std::uint32_t colour;
  float u, v;
  std::uint32_t sample;
};

enum class Shape : std::uint8_t { Points, Lines, Triangles };

// Consecutive draws that can go to the GPU in one indexed draw call. Strips and fans become
// lists so that they join; each triangle starts with the vertex whose colour flat shading takes.
// Draws from different array textures share a batch by giving each array a slot of its own, so
// sprites of a few interleaved textures still batch without changing their order.
class GlBatch {
 public:
  static constexpr int kMaxSlots = 8;

  // `page` is the array texture (0: none) and `layer` the texture's layer in it. False when the
  // draw cannot join: the caller flushes and adds it to the emptied batch.
  bool add(Primitive kind, GLuint page, int layer, Addressing addressing, std::span<const Vertex> vertices);
  bool empty() const { return indices_.empty(); }
  bool uses(GLuint page) const;
  void clear();

  Shape shape() const { return shape_; }
  bool textured() const { return slotCount_ > 0; }
  Addressing addressing() const { return addressing_; }
  std::span<const GLuint> pages() const { return {slots_.data(), static_cast<std::size_t>(slotCount_)}; }
  const std::vector<GpuVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  // The slot of `page`, a new one when there is room; -1 when the batch is full.
  int slotOf(GLuint page);

  std::vector<GpuVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::array<GLuint, kMaxSlots> slots_{};
  int slotCount_ = 0;
  Shape shape_ = Shape::Triangles;
  Addressing addressing_ = Addressing::Clamp;
};

}  // namespace tessaly::graphics::opengl
