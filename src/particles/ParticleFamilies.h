#pragma once
#include <span>

#include "functions/Arguments.h"
#include "particles/Particles.h"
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
inline std::int64_t intArg(const script::Call& call, int i) {
  return script::toInt64(functions::realArg(call, i));
}
inline std::int32_t idArg(const script::Call& call, int i) {
  return script::toInt32(functions::realArg(call, i));
}
inline bool flagArg(const script::Call& call, int i) {
  return script::isTrue(functions::realArg(call, i));
}
// Null when the id names no type or system: the function then does nothing.
inline ParticleType* typeArg(const script::Call& call, int i) {
  return particlesOf(call).types.find(intArg(call, i));
}
inline RParticleSystem* systemArg(const script::Call& call, int i) {
  return particlesOf(call).systems.find(intArg(call, i));
}

}  // namespace tessaly::particles
