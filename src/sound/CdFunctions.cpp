/*
 * Binds the script-visible CD functions to the CdAudio object held in the call's sound state. Each
 * table entry gives a script name, its handler and its argument count, and cdFunctions exposes the
 * table for registration. Handlers convert numeric arguments to 32-bit integers, forward them, and
 * return boolean answers as reals 1 or 0. The action_cd_ names reuse the same handlers as their
 * cd_ counterparts, so both spellings behave the same. MCI_command passes its text argument to the
 * CD object's command method and returns the answer as a string.
 */
#include "sound/SoundArguments.h"
#include "sound/SoundFamilies.h"

namespace tessaly::sound {

namespace {

CdAudio& cdOf(script::Call& call) { return soundsOf(call).cd; }
// Every handler converts its arguments through this one helper, so they all follow the same
// toInt32 rule for fractional or out-of-range reals.
std::int32_t i32(const script::Call& call, int i) { return script::toInt32(realArg(call, i)); }

void init(script::Call& call, script::RValue&) { cdOf(call).init(); }
// Booleans go back to scripts as the reals 1 or 0, as in the other query handlers here.
void present(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).present() ? 1 : 0); }
void number(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).number()); }
void playing(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).playing() ? 1 : 0); }
void paused(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).paused() ? 1 : 0); }
void track(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).track()); }
void length(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).length()); }
void trackLength(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).trackLength(i32(call, 0))); }
void position(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).position()); }
void trackPosition(script::Call& call, script::RValue& r) { r.setReal(cdOf(call).trackPosition()); }
// Arguments 0 and 1 are forwarded in that order; their meaning is decided by CdAudio::play.
void play(script::Call& call, script::RValue&) { cdOf(call).play(i32(call, 0), i32(call, 1)); }
void stop(script::Call& call, script::RValue&) { cdOf(call).stop(); }
void pause(script::Call& call, script::RValue&) { cdOf(call).pause(); }
void resume(script::Call& call, script::RValue&) { cdOf(call).resume(); }
void setPosition(script::Call& call, script::RValue&) { cdOf(call).setPosition(i32(call, 0)); }
void setTrackPosition(script::Call& call, script::RValue&) { cdOf(call).setTrackPosition(i32(call, 0)); }
void openDoor(script::Call& call, script::RValue&) { cdOf(call).openDoor(); }
void closeDoor(script::Call& call, script::RValue&) { cdOf(call).closeDoor(); }
void mciCommand(script::Call& call, script::RValue& r) {
  r.setString(script::RString(cdOf(call).command(script::textArg(call, 0))));
}

// The third field is the number of arguments the script passes, one more than the highest index
// the handler reads; for example, cd_play reads indices 0 and 1, so its count is 2.
constexpr script::FunctionSpec kFunctions[] = {
    {"cd_init", init, 0},
    {"cd_present", present, 0},
    {"cd_number", number, 0},
    {"cd_playing", playing, 0},
    {"cd_paused", paused, 0},
    {"cd_track", track, 0},
    {"cd_length", length, 0},
    {"cd_track_length", trackLength, 1},
    {"cd_position", position, 0},
    {"cd_track_position", trackPosition, 0},
    {"cd_play", play, 2},
    {"cd_stop", stop, 0},
    {"cd_pause", pause, 0},
    {"cd_resume", resume, 0},
    {"cd_set_position", setPosition, 1},
    {"cd_set_track_position", setTrackPosition, 1},
    {"cd_open_door", openDoor, 0},
    {"cd_close_door", closeDoor, 0},
    {"MCI_command", mciCommand, 1},
    {"action_cd_play", play, 2},
    {"action_cd_stop", stop, 0},
    {"action_cd_pause", pause, 0},
    {"action_cd_resume", resume, 0},
    {"action_cd_present", present, 0},
    {"action_cd_playing", playing, 0},
};

}  // namespace

// The span views a static table, so it stays valid for as long as the program runs.
std::span<const script::FunctionSpec> cdFunctions() { return kFunctions; }

}  // namespace tessaly::sound
