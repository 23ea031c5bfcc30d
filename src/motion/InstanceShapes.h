#pragma once
#include "world/Shapes.h"

namespace tessaly::motion {

class SpriteTable;
struct Box;

// Told of every change of an instance's bounding box while it watches.
class BoxObserver {
 public:
  virtual ~BoxObserver() = default;
  virtual void boxChanged(const script::CInstance& instance, const Box& before, const Box& after) = 0;
};

// The world's view of the sprites: their sizes and origins, and each instance's bounding box
// from its collision sprite (the mask when mask_index is set, else the sprite; a bad mask_index
// does not fall back to the sprite).
class InstanceShapes : public world::Shapes {
 public:
  explicit InstanceShapes(const SpriteTable& sprites) : sprites_(sprites) {}
  const script::SpriteInfo* sprite(std::int32_t index) const override;
  void updateBoundingBox(script::CInstance& instance) const override;
  bool containsPoint(const script::CInstance& instance, double x, double y) const override;
  // Null stops the watching.
  void watch(BoxObserver* observer) { observer_ = observer; }

 private:
  const SpriteTable& sprites_;
  BoxObserver* observer_ = nullptr;
};

// The room box of a sprite box (L, T, R, B) with origin (ox, oy), placed at (x, y) with scales
// and an angle in degrees.
Box instanceBox(const Box& spriteBox, double ox, double oy, double x, double y, double xscale, double yscale,
                double angle);

}  // namespace tessaly::motion
