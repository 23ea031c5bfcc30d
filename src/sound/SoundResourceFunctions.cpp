/*
 * Registers the script functions that query, load, replace and delete sound resources in the
 * SoundSystem's slot table. Queries go through existing, which looks the index up without
 * reporting, so a missing sound gives -1 or 0 rather than an error. replace and remove go through
 * soundArg and report a missing sound. Loading hands CSound a SampleSource built from the sample
 * table, the temp folder and the random generator.
 */
#include "platform/FileNames.h"
#include "sound/SoundArguments.h"
#include "sound/SoundFamilies.h"

namespace tessaly::sound {

namespace {

// Silent lookup: an empty or unknown slot gives null with no message.
CSound* existing(script::Call& call) { return soundsOf(call).find(int64Arg(call, 0)); }

void exists(script::Call& call, script::RValue& result) { result.setReal(existing(call) ? 1 : 0); }

// The name comes straight from the slot table, with no check that the sound exists.
void name(script::Call& call, script::RValue& result) {
  result.setString(script::RString(soundsOf(call).sounds.name(int64Arg(call, 0))));
}

// A missing sound answers -1; otherwise the answer is the sound's stored kind.
void kind(script::Call& call, script::RValue& result) {
  const CSound* sound = existing(call);
  result.setReal(sound ? sound->kind : -1);
}
// 1 or 0 for the preload flag, -1 when the sound does not exist.
void preload(script::Call& call, script::RValue& result) {
  const CSound* sound = existing(call);
  result.setReal(sound ? (sound->preload ? 1 : 0) : -1);
}

// The loaded sample is given up through the sample table; sound_restore loads it again.
void discard(script::Call& call, script::RValue&) {
  if (CSound* sound = existing(call)) sound->Discard(soundsOf(call).samples);
}
// Sample is called only for its side effect of loading the sample when it is not loaded; the
// returned index is dropped.
void restore(script::Call& call, script::RValue&) {
  SampleSource source = soundsOf(call).source();
  if (CSound* sound = existing(call)) sound->Sample(source);
}

// The new CSound is built outside the table and added only after LoadFromFile succeeds. A failed
// load therefore leaves no slot behind and answers -1; a successful one answers the index the slot
// table assigns.
void add(script::Call& call, script::RValue& result) {
  SoundSystem& s = soundsOf(call);
  auto sound = std::make_unique<CSound>();
  SampleSource source = s.source();
  if (!sound->LoadFromFile(source, fileArg(call, 0), intArg(call, 1), flagArg(call, 2))) return result.setReal(-1);
  result.setReal(s.sounds.add(std::move(sound)));
}

// Loads into the existing CSound in place, so its index stays the same. The answer is 1 on a
// successful load and 0 otherwise; when the sound does not exist nothing is set.
void replace(script::Call& call, script::RValue& result) {
  CSound* sound = soundArg(call, "Trying to replace non-existing sound.");
  if (!sound) return;
  SampleSource source = soundsOf(call).source();
  const bool loaded = sound->LoadFromFile(source, fileArg(call, 1), script::toInt32(realArg(call, 2)), flagArg(call, 3));
  result.setReal(loaded ? 1 : 0);
}

// The sound's sample state is cleared through the sample table first, and only then is the slot at
// the same index discarded; the answer is 1.
void remove(script::Call& call, script::RValue& result) {
  CSound* sound = soundArg(call, "Trying to delete non-existing sound.");
  if (!sound) return;
  SoundSystem& s = soundsOf(call);
  const std::int64_t index = int64Arg(call, 0);
  sound->Clear(s.samples);
  s.sounds.discard(index);
  result.setReal(1);
}

constexpr script::FunctionSpec kFunctions[] = {
    {"sound_exists", exists, 1},
    {"sound_name", name, 1},
    {"sound_get_name", name, 1},
    {"sound_get_kind", kind, 1},
    {"sound_get_preload", preload, 1},
    {"sound_discard", discard, 1},
    {"sound_restore", restore, 1},
    {"sound_add", add, 3},
    {"sound_replace", replace, 4},
    {"sound_delete", remove, 1},
};

}  // namespace

std::span<const script::FunctionSpec> soundResourceFunctions() { return kFunctions; }

}  // namespace tessaly::sound
