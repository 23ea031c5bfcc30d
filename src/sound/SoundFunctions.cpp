/*
 * Registers the script functions that play, stop, query and adjust single sounds, plus the
 * mixer-wide tempo and master volume. Each per-sound function resolves its first argument through
 * sampleArg, which reports a missing sound and loads the sample on first use, and acts on the
 * SampleTable only when a sample index of 0 or more comes back. All of them reach the runtime's
 * one SoundSystem through soundsOf, and soundFunctions hands the table to installSound for
 * registration.
 */
#include <algorithm>

#include "sound/Decibels.h"
#include "sound/SoundArguments.h"
#include "sound/SoundFamilies.h"

namespace tessaly::sound {

namespace {

// sampleArg has already reported a missing sound, so a negative sample index just skips the play.
void play(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0) soundsOf(call).samples.Play(sample, false);
}
// Same path as play; the true flag asks the sample table to repeat the sample.
void loop(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0) soundsOf(call).samples.Play(sample, true);
}
void stop(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0) soundsOf(call).samples.Stop(sample);
}
// The actions play and stop with messages of their own.
void playAction(script::Call& call, script::RValue&) {
  // The second argument chooses looping: script::isTrue turns its real value into the loop flag,
  // so this one action covers both playing once and looping.
  if (const std::int32_t sample = sampleArg(call, "Trying to play non-existing sound."); sample >= 0)
    soundsOf(call).samples.Play(sample, script::isTrue(realArg(call, 1)));
}
void stopAction(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call, "Trying to stop non-existing sound."); sample >= 0)
    soundsOf(call).samples.Stop(sample);
}
// Acts on the whole sample table, so no argument is read and no sound is looked up.
void stopAll(script::Call& call, script::RValue&) { soundsOf(call).samples.StopAll(); }

// Shared by sound_isplaying and action_if_sound. The lookup bypasses sampleArg, so a missing sound
// reports no error. Asking about an existing sound still loads its sample through Sample if it was
// not yet loaded.
void isPlaying(script::Call& call, script::RValue& result) {
  CSound* sound = soundsOf(call).find(int64Arg(call, 0));
  if (!sound) return;  // silently 0
  SampleSource source = soundsOf(call).source();
  result.setReal(soundsOf(call).samples.IsPlaying(sound->Sample(source)) ? 1 : 0);
}

// The third Volume argument is 0 here; sound_fade below passes its own third argument, truncated
// to an int, in that place.
void volume(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0) soundsOf(call).samples.Volume(sample, realArg(call, 1), 0);
}
void fade(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0)
    soundsOf(call).samples.Volume(sample, realArg(call, 1), script::toInt32(realArg(call, 2)));
}
void pan(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0) soundsOf(call).samples.Pan(sample, realArg(call, 1));
}

// The tempo is clamped to 0.01 to 100 before it reaches the mixer, so 0 becomes 0.01 and 250
// becomes 100.
void backgroundTempo(script::Call& call, script::RValue&) {
  soundsOf(call).mixer.setTempo(std::clamp(realArg(call, 0), 0.01, 100.0));
}
// masterLevel converts the script's value into the mixer's level; openSound starts the mixer at
// masterLevel(1).
void globalVolume(script::Call& call, script::RValue&) {
  soundsOf(call).mixer.setMasterLevel(masterLevel(realArg(call, 0)));
}
// The search directory serves sound files that load other files by name; the stored formats we
// play are complete in themselves, so there is nothing to point it at.
void setSearchDirectory(script::Call&, script::RValue&) {}

// The second argument, truncated to an int, is handed to the sample table as the sample's effect
// setting.
void effectSet(script::Call& call, script::RValue&) {
  if (const std::int32_t sample = sampleArg(call); sample >= 0)
    soundsOf(call).samples.Effects(sample, script::toInt32(realArg(call, 1)));
}

// Each entry gives the script name, the handler and its argument count. action_if_sound reuses
// isPlaying, so both names give the same answer.
constexpr script::FunctionSpec kFunctions[] = {
    {"sound_play", play, 1},
    {"sound_loop", loop, 1},
    {"sound_stop", stop, 1},
    {"sound_stop_all", stopAll, 0},
    {"sound_isplaying", isPlaying, 1},
    {"action_sound", playAction, 2},
    {"action_end_sound", stopAction, 1},
    {"action_if_sound", isPlaying, 1},
    {"sound_volume", volume, 2},
    {"sound_fade", fade, 3},
    {"sound_pan", pan, 2},
    {"sound_background_tempo", backgroundTempo, 1},
    {"sound_global_volume", globalVolume, 1},
    {"sound_set_search_directory", setSearchDirectory, 1},
    {"sound_effect_set", effectSet, 2},
};

}  // namespace

std::span<const script::FunctionSpec> soundFunctions() { return kFunctions; }

}  // namespace tessaly::sound
