#pragma once
#include <vector>

#include "motion/Shape.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::motion {

// What a place counts as free of: solid instances (place_free) or any instance (place_empty).
enum class Against { Solid, All };

// Place tests of one instance at positions whose boxes all lie within `region`, against the
// instances that can meet it there, gathered once: the movement functions try up to a thousand
// positions, and no event runs between the tries.
class PlaceTester {
 public:
  PlaceTester(Runtime& rt, const script::CInstance& self, Against against, const Box& region);
  // True when no gathered instance meets `self` placed at (x, y).
  bool free(double x, double y) const;
  // The box `self` has at (x, y).
  Box boxAt(double x, double y) const { return shapeAt(sprites_, self_, x, y).box; }

 private:
  const SpriteTable& sprites_;
  const script::CInstance& self_;
  std::vector<const script::CInstance*> candidates_;
};

// The smallest box holding both, grown by `margin` pixels on every side.
Box unite(const Box& a, const Box& b, std::int32_t margin);

bool placeFree(Runtime& rt, const script::CInstance& self, double x, double y, Against against);
// The first instance of the set `who` (as findInSet walks it) that `self` placed at (x, y) meets.
script::CInstance* instancePlace(Runtime& rt, const script::CInstance& self, double x, double y,
                                std::int32_t who);

}  // namespace tessaly::motion
