#include "particles/Effects.h"
#include "particles/ParticleFamilies.h"
#include "world/RelativeActions.h"

namespace tessaly::particles {

namespace {

using script::Call;
using script::RValue;

template <bool Above>
void create(Call& call, RValue&) {
  CreateEffect(call.rt, Above, idArg(call, 0), realArg(call, 1), realArg(call, 2), idArg(call, 3),
               idArg(call, 4));
}
void clear(Call& call, RValue&) {
  ClearEffects(call.rt);
}

// kind, x, y, size, colour, where (0 below the instances, else above); x and y relative to self.
void action(Call& call, RValue&) {
  CreateEffect(call.rt, realArg(call, 5) != 0, idArg(call, 0), realArg(call, 1) + world::relativeBaseX(call),
               realArg(call, 2) + world::relativeBaseY(call), idArg(call, 3), idArg(call, 4));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"effect_create_below", create<false>, 5},
    {"effect_create_above", create<true>, 5},
    {"effect_clear", clear, 0},
    {"action_effect", action, 6},
};

}  // namespace

std::span<const script::FunctionSpec> effectFunctions() {
  return kFunctions;
}

}  // namespace tessaly::particles
