/*
 * Script functions that set a 3D sample's position, velocity, distance range and cone. Each
 * handler reads the sample index, turns its real arguments into a change, and hands that to the
 * sample table. The table applies it only to spatial paths, which kind 2 samples have, and nothing
 * runs for a negative index.
 */
#include <algorithm>

#include "sound/Decibels.h"
#include "sound/SoundArguments.h"
#include "sound/SoundFamilies.h"

namespace tessaly::sound {

namespace {

float f(const script::Call& call, int i) { return static_cast<float>(realArg(call, i)); }
// Reads three consecutive real arguments, starting at first.
Vector3 vectorArg(const script::Call& call, int first) { return {f(call, first), f(call, first + 1), f(call, first + 2)}; }

void edit(script::Call& call, const std::function<void(Spatial&)>& change) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0) soundsOf(call).samples.Edit3d(sample, change);
}

void position(script::Call& call, script::RValue&) {
  edit(call, [v = vectorArg(call, 1)](Spatial& s) { s.position = v; });
}
void velocity(script::Call& call, script::RValue&) {
  edit(call, [v = vectorArg(call, 1)](Spatial& s) { s.velocity = v; });
}
void distance(script::Call& call, script::RValue&) {
  // A negative minimum distance is raised to 0; the maximum is kept as given.
  edit(call, [low = std::max(0.0f, f(call, 1)), high = f(call, 2)](Spatial& s) {
    s.minDistance = low;
    s.maxDistance = high;
  });
}
void cone(script::Call& call, script::RValue&) {
  // Reads the arguments when the change runs, which happens inside the Edit3d call while call is
  // still alive.
  edit(call, [&call](Spatial& s) {
    s.coneOrientation = vectorArg(call, 1);
    s.insideAngle = script::toInt32(realArg(call, 4));
    s.outsideAngle = script::toInt32(realArg(call, 5));
    s.outsideLevel = coneOutsideLevel(realArg(call, 6));
  });
}

// The number with each name is the count of arguments its handler reads, sample index included.
constexpr script::FunctionSpec kFunctions[] = {
    {"sound_3d_set_sound_position", position, 4},
    {"sound_3d_set_sound_velocity", velocity, 4},
    {"sound_3d_set_sound_distance", distance, 3},
    {"sound_3d_set_sound_cone", cone, 7},
};

}  // namespace

std::span<const script::FunctionSpec> sound3dFunctions() { return kFunctions; }

}  // namespace tessaly::sound
