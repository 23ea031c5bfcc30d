/*
 * Renders MIDI bytes to stereo PCM with FluidSynth. The synthesiser is created on first use from
 * the first SoundFont found on a fixed list. A failed start is remembered, so later calls return
 * at once. render plays the bytes through a player into 1024-frame blocks until the song has ended
 * and the output is quiet, or until a length cap is reached. It discards the result when nothing
 * audible came out.
 */
#include "sound/MidiRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace tessaly::sound {

namespace {

// Best first; the default link points at whatever the system chose as its best.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
};

constexpr int kBlock = 1024;
// Longer songs are cut here, so a broken file cannot fill memory.
constexpr std::size_t kMaxFrames = std::size_t{20} * 60 * kSampleRate;
// After the last event the notes ring out until the output stays this quiet.
constexpr float kQuiet = 1e-4f;
// After the player stops, the ring-out is capped at three seconds' worth of frames.
constexpr std::size_t kMaxRingOut = 3 * kSampleRate;

}  // namespace

bool looksLikeMidi(std::span<const std::uint8_t> bytes) {
  auto at = [&](std::size_t offset, const char* tag) {
    return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, tag, 4) == 0;
  };
  // Accepts a standard MIDI header at the start, or a RIFF file whose form type at offset 8 is
  // RMID.
  return at(0, "MThd") || (at(0, "RIFF") && at(8, "RMID"));
}

struct MidiRenderer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Synth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

MidiRenderer::MidiRenderer() = default;
MidiRenderer::~MidiRenderer() = default;

bool MidiRenderer::start() {
  if (synth_) return true;
  if (failed_) return false;
  // failed_ is set before any step that can return and cleared only on success, so every early
  // return counts as a failure.
  failed_ = true;
  const char* const* font = std::find_if(std::begin(kSoundFonts), std::end(kSoundFonts),
                                          [](const char* path) { return std::filesystem::exists(path); });
  if (font == std::end(kSoundFonts)) return false;
  auto s = std::make_unique<Synth>();
  s->settings = new_fluid_settings();
  if (!s->settings) return false;
  fluid_settings_setnum(s->settings, "synth.sample-rate", kSampleRate);
  // Setting threadsafe-api to 0 turns off the library's locking, so calls into this synth must
  // come from one thread at a time.
  fluid_settings_setint(s->settings, "synth.threadsafe-api", 0);
  s->synth = new_fluid_synth(s->settings);
  // The argument 1 asks the library to reset presets after the font loads.
  if (!s->synth || fluid_synth_sfload(s->synth, *font, 1) == FLUID_FAILED) return false;
  synth_ = std::move(s);
  failed_ = false;
  return true;
}

std::optional<Pcm> MidiRenderer::render(std::span<const std::uint8_t> bytes) {
  if (!looksLikeMidi(bytes) || !start()) return std::nullopt;
  fluid_synth_t* synth = synth_->synth;
  // The synth is reused across renders, so a reset clears notes and controllers left over from the
  // previous one.
  fluid_synth_system_reset(synth);
  fluid_player_t* player = new_fluid_player(synth);
  if (!player) return std::nullopt;
  std::optional<Pcm> pcm;
  if (fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
    pcm.emplace();
    pcm->followsTempo = true;
    std::vector<float> left(kBlock), right(kBlock);
    std::size_t quietFrames = 0, ringOut = 0;
    float loudest = 0;
    while (pcm->frames() < kMaxFrames) {
      const bool playing = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
      // While the player is playing, quiet passages do not end rendering. After it stops,
      // rendering goes on until a whole block is quiet or the ring-out cap is hit.
      if (!playing && (quietFrames >= kBlock || ringOut >= kMaxRingOut)) break;
      if (fluid_synth_write_float(synth, kBlock, left.data(), 0, 1, right.data(), 0, 1) != FLUID_OK) break;
      float peak = 0;
      for (int i = 0; i < kBlock; ++i) {
        pcm->samples.push_back(left[i]);
        pcm->samples.push_back(right[i]);
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
      }
      // quietFrames counts quiet frames in a row, and any block that is louder resets it to 0.
      quietFrames = peak < kQuiet ? quietFrames + kBlock : 0;
      loudest = std::max(loudest, peak);
      if (!playing) ringOut += kBlock;
    }
    // The player takes a broken file and plays nothing: the synthesiser refused it.
    if (loudest < kQuiet) pcm.reset();
  }
  // The player is stopped and freed after creation whether or not rendering succeeded.
  fluid_player_stop(player);
  delete_fluid_player(player);
  return pcm;
}

}  // namespace tessaly::sound
