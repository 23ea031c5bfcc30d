#pragma once
#include <span>

#include "particles/Particles.h"
#include "script/Arguments.h"
#include "script/FunctionRegistry.h"
#include "script/RValue.h"

// The built-in function families of the particle subsystem, and what their handlers share.
namespace tessaly::particles {

std::span<const script::FunctionSpec> particleActions();
std::span<const script::FunctionSpec> typeFunctions();
std::span<const script::FunctionSpec> systemFunctions();
std::span<const script::FunctionSpec> elementFunctions();
std::span<const script::FunctionSpec> effectFunctions();

inline Particles& particlesOf(const script::Call& call) {
  return particles(call.rt);
}
using script::flagArg;
using script::idArg;
using script::int64Arg;
using script::realArg;
// Null when the id names no type or system: the function then does nothing.
inline ParticleType* typeArg(const script::Call& call, int i) {
  return particlesOf(call).types.find(int64Arg(call, i));
}
inline RParticleSystem* systemArg(const script::Call& call, int i) {
  return particlesOf(call).systems.find(int64Arg(call, i));
}

}  // namespace tessaly::particles
