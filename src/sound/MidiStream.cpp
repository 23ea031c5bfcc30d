/*
 * Turns a MIDI song into stereo floats on demand through FluidSynth. open checks the bytes, picks
 * the first installed SoundFont, and builds one settings object, synthesiser and player for each
 * stream. render then pulls frames from the synthesiser in blocks of kBlock, adds them into the
 * caller's buffer and tracks loudness, so a stopped song reports its end only after its notes have
 * faded. The stream holds on to the song bytes because the player reads them in place while it
 * plays.
 */
#include "sound/MidiStream.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "sound/Pcm.h"

namespace tessaly::sound {

namespace {

// Best first; the default link points at whatever the system chose as its best.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/soundfonts/default.sf2",
};

// After the last event the notes ring out until a block stays this quiet, at most kMaxRingOut.
constexpr float kQuiet = 1e-4f;
// 3 seconds at 48 kHz, 144000 frames, counted only once the player has stopped.
constexpr std::size_t kMaxRingOut = 3 * kSampleRate;
constexpr std::size_t kBlock = 1024;

// Returns the first path in list order that exists, or null. The error_code overload makes an
// unreadable path count as missing instead of throwing.
const char* soundFont() {
  for (const char* path : kSoundFonts) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return nullptr;
}

// Reads the four bytes at p as an unsigned big-endian number; callers make sure four bytes are
// there.
std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool looksLikeMidi(std::span<const std::uint8_t> bytes) {
  auto tag = [&](std::size_t at, const char* t) { return bytes.size() >= at + 4 && std::memcmp(&bytes[at], t, 4) == 0; };
  // A RIFF RMID file carries the MIDI file after a 20-byte prefix, so the checks below run on what
  // follows it.
  if (tag(0, "RIFF") && tag(8, "RMID") && tag(12, "data")) bytes = bytes.subspan(20);
  if (!tag(0, "MThd") || bytes.size() < 14) return false;
  // The header chunk length comes from bytes 4 to 7. A standard header gives 6, which puts the
  // first track tag at byte 14.
  const std::size_t header = bigEndian(&bytes[4]);
  return header >= 6 && header < bytes.size() && tag(8 + header, "MTrk");
}

struct MidiStream::Synth {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  std::vector<float> block = std::vector<float>(2 * kBlock);
  // Teardown runs in reverse order of creation: the player uses the synthesiser, and the
  // synthesiser was made from the settings.
  ~Synth() {
    if (player) {
      fluid_player_stop(player);
      delete_fluid_player(player);
    }
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

MidiStream::~MidiStream() = default;

std::unique_ptr<MidiStream> MidiStream::open(std::shared_ptr<const base::Bytes> song, bool loop) {
  const char* font = soundFont();
  if (!font || !song || !looksLikeMidi(*song)) return nullptr;
  std::unique_ptr<MidiStream> stream(new MidiStream());
  stream->synth_ = std::make_unique<Synth>();
  Synth& s = *stream->synth_;
  // On every early null return, the Synth destructor frees whatever was already made.
  if (!s.settings) return nullptr;
  fluid_settings_setnum(s.settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(s.settings, "synth.threadsafe-api", 0);  // one thread at a time uses it
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");  // time is what we render
  s.synth = new_fluid_synth(s.settings);
  // The synthesiser keeps a loaded SoundFont's samples for the whole process, so every song
  // after the first loads quickly.
  if (!s.synth || fluid_synth_sfload(s.synth, font, 1) == FLUID_FAILED) return nullptr;
  s.player = new_fluid_player(s.synth);
  if (!s.player) return nullptr;
  const auto* data = reinterpret_cast<const char*>(song->data());
  std::size_t size = song->size();
  // Only the RIFF RMID form passes looksLikeMidi with RIFF at the start, so stripping 20 bytes on
  // the RIFF tag alone matches what was checked.
  if (std::memcmp(data, "RIFF", 4) == 0) data += 20, size -= 20;  // the MIDI file inside
  if (fluid_player_add_mem(s.player, data, size) != FLUID_OK) return nullptr;
  // -1 makes the player repeat without end; 1 plays the song once.
  fluid_player_set_loop(s.player, loop ? -1 : 1);
  if (fluid_player_play(s.player) != FLUID_OK) return nullptr;
  stream->song_ = std::move(song);
  return stream;
}

bool MidiStream::render(float* stereo, std::size_t frames, float tempo) {
  Synth& s = *synth_;
  if (tempo != tempo_) {
    // Tempo, not pitch: the player's clock runs faster.
    fluid_player_set_tempo(s.player, FLUID_PLAYER_TEMPO_INTERNAL, tempo);
    tempo_ = tempo;
  }
  const bool playing = fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING;
  // A stopped song ends once earlier calls left a full block of quiet, or once kMaxRingOut frames
  // have been rendered since it stopped. A looping song keeps playing, so it never ends here.
  if (!playing && (quietFrames_ >= kBlock || ringOut_ >= kMaxRingOut)) return false;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(kBlock, frames - done);
    float* block = s.block.data();
    // Cleared so the block holds only this call's output.
    std::fill(block, block + 2 * n, 0.0f);
    // Interleaved output: left at offset 0 and right at offset 1, each with stride 2, into the
    // block. The block is then added into stereo.
    fluid_synth_write_float(s.synth, static_cast<int>(n), block, 0, 2, block, 1, 2);
    float peak = 0;
    for (std::size_t i = 0; i < 2 * n; ++i) {
      stereo[2 * done + i] += block[i];
      peak = std::max(peak, std::fabs(block[i]));
    }
    // Any block at or above kQuiet resets the count. For example, three quiet 1024-frame blocks in
    // a row make 3072.
    quietFrames_ = peak < kQuiet ? quietFrames_ + n : 0;
    if (!playing) ringOut_ += n;
    done += n;
  }
  return true;
}

}  // namespace tessaly::sound
