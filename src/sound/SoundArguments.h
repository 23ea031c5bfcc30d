#pragma once
#include <cstdint>

#include "functions/Arguments.h"
#include "script/ErrorReport.h"
#include "script/FunctionRegistry.h"
#include "runtime/Runtime.h"
#include "sound/SoundSystem.h"

namespace tessaly::sound {

inline constexpr const char* kNoSuchSound = "Sound does not exist.";

inline SoundSystem& soundsOf(script::Call& call) { return *call.rt.sound; }
inline double realArg(const script::Call& call, int i) { return functions::realArg(call, i); }
inline std::int64_t intArg(const script::Call& call, int i) { return script::toInt64(realArg(call, i)); }

// The sound the first argument names, reported with `message` when there is none.
inline CSound* soundArg(script::Call& call, const char* message = kNoSuchSound) {
  CSound* sound = soundsOf(call).find(intArg(call, 0));
  if (!sound) script::ReportActionError(call.rt, message, false);
  return sound;
}

// The sample of the sound the first argument names, loaded at its first use; -1 when the sound
// does not exist (reported with `message`) or has no sample.
inline std::int32_t sampleArg(script::Call& call, const char* message = kNoSuchSound) {
  CSound* sound = soundArg(call, message);
  if (!sound) return -1;
  SampleSource source = soundsOf(call).source();
  return sound->Sample(source);
}

}  // namespace tessaly::sound
