#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Device.h"

namespace tessaly::graphics::opengl {

// What the GPU reads per vertex: the device vertex and the texture slot of its draw.
struct GpuVertex {
  float x, y, z;
  std::uint32_t colour;
  float u, v;
  std::uint32_t slot;
};

enum class Shape : std::uint8_t { Points, Lines, Triangles };

// Consecutive draws that can go to the GPU in one indexed draw call. Strips and fans become
// lists so that they join; each triangle starts with the vertex whose colour flat shading takes.
// Draws with different textures share a batch by giving each texture a slot of its own, so
// sprites of a few interleaved textures still batch without changing their order.
class GlBatch {
 public:
  static constexpr int kMaxSlots = 8;

  // False when the draw cannot join: the caller flushes and adds it to the emptied batch.
  bool add(Primitive kind, TextureHandle texture, Addressing addressing, std::span<const Vertex> vertices);
  bool empty() const { return indices_.empty(); }
  bool uses(TextureHandle texture) const;
  void clear();

  Shape shape() const { return shape_; }
  bool textured() const { return slotCount_ > 0; }
  Addressing addressing() const { return addressing_; }
  std::span<const TextureHandle> textures() const { return {slots_.data(), static_cast<std::size_t>(slotCount_)}; }
  const std::vector<GpuVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  // The slot of `texture`, a new one when there is room; -1 when the batch is full.
  int slotOf(TextureHandle texture);

  std::vector<GpuVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::array<TextureHandle, kMaxSlots> slots_{};
  int slotCount_ = 0;
  Shape shape_ = Shape::Triangles;
  Addressing addressing_ = Addressing::Clamp;
};

}  // namespace tessaly::graphics::opengl
