#pragma once
#include <cstdint>

namespace tessaly {
class Runtime;
}

namespace tessaly::particles {

// The ready-made effects: kind (ef_ number), size (0 small, 2 large, else medium) and game colour.
void CreateEffect(Runtime& rt, bool above, std::int32_t kind, double x, double y, std::int32_t size,
                  std::int32_t colour);
void ClearEffects(Runtime& rt);
// Effects last the same time at any room speed: speeds scale by it, lives by its inverse.
double EffectTimeFactor(const Runtime& rt);

}  // namespace tessaly::particles
