/*
 * Turns stored sound bytes into what the mixer plays. MIDI bytes are copied whole and accepted
 * only if a MidiStream can open them. All other bytes are read by libsndfile through virtual I/O
 * callbacks over memory, then resampled by linear interpolation to stereo at kSampleRate. A
 * MemoryFile holds the read position that the callbacks share during one sf_open_virtual session.
 * decodeSoundFile reads the whole file and hands its bytes to decodeSound, and a failure at any
 * step gives an empty SoundData.
 */
#include "sound/Decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sound/MidiStream.h"

namespace tessaly::sound {

namespace {

// The sound-file library reads from our bytes through these.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t memoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  // The offset is taken from the start, the current position or the end according to whence, and
  // the result is clamped, so a seek before 0 or past the end lands at 0 or at the size rather
  // than failing.
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : size;
  f->position = std::clamp<sf_count_t>(base + offset, 0, size);
  return f->position;
}
sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // Reads at most what is left after the position; with 100 bytes, position 90 and count 50, n is
  // 10, and at the end n is 0, which the library takes as the end of data.
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(f->bytes.size()) - f->position);
  if (n > 0) std::memcpy(out, f->bytes.data() + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}
// The memory is only read, so writes report zero bytes.
sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// Decoded sounds longer than this are cut, so a broken header cannot fill memory.
constexpr sf_count_t kMaxFrames = sf_count_t{30} * 60 * kSampleRate;

// Stereo at kSampleRate from `channels` interleaved channels at `rate`.
Pcm toMixerFormat(std::span<const float> samples, int channels, int rate) {
  // channels is positive here, because decodeSampled checks it before calling.
  const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
  auto at = [&](std::size_t frame, int c) {
    // The channel index is clamped to the last channel, so a mono source feeds both left and right
    // from its one channel.
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(std::min(c, channels - 1))];
  };
  Pcm pcm;
  if (inFrames == 0) return pcm;
  // step is the number of input frames per output frame; a source at half of kSampleRate gives
  // 0.5, which doubles the frame count.
  const double step = static_cast<double>(rate) / kSampleRate;
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / step);
  // At least one output frame is kept, so a very short input at a high rate still gives a
  // non-empty Pcm.
  pcm.samples.resize(2 * std::max<std::size_t>(outFrames, 1));
  for (std::size_t i = 0; i < pcm.frames(); ++i) {
    const double source = static_cast<double>(i) * step;
    const std::size_t a = std::min(static_cast<std::size_t>(source), inFrames - 1);
    // b stops at the last input frame, so the final outputs repeat the last sample instead of
    // reading past the end.
    const std::size_t b = std::min(a + 1, inFrames - 1);
    const float part = static_cast<float>(source - static_cast<double>(a));
    for (int c = 0; c < 2; ++c) pcm.samples[2 * i + c] = at(a, c) + (at(b, c) - at(a, c)) * part;
  }
  return pcm;
}

SoundData decodeSampled(std::span<const std::uint8_t> bytes) {
  SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
  MemoryFile file{bytes};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) return {};
  std::shared_ptr<const Pcm> pcm;
  if (info.channels > 0 && info.samplerate > 0) {
    std::vector<float> samples;
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    sf_count_t total = 0;
    // kMaxFrames is checked once per 4096-frame block, so the cut can overshoot by up to one
    // block.
    while (total < kMaxFrames) {
      const sf_count_t n = sf_readf_float(sf, block.data(), 4096);
      if (n <= 0) break;
      // Only the n frames actually read are copied, because the last read is usually short.
      samples.insert(samples.end(), block.begin(), block.begin() + n * info.channels);
      total += n;
    }
    if (total > 0) pcm = std::make_shared<const Pcm>(toMixerFormat(samples, info.channels, info.samplerate));
  }
  sf_close(sf);
  // pcm stays null when the header reports no channels or no rate, or when no frame was read, and
  // the caller then gets an empty result.
  return pcm;
}

}  // namespace

SoundData decodeSound(std::span<const std::uint8_t> bytes) {
  if (looksLikeMidi(bytes)) {
    SoundData sound;
    sound.midi = std::make_shared<const base::Bytes>(bytes.begin(), bytes.end());
    if (!MidiStream::open(sound.midi, false)) return {};  // no SoundFont, or refused
    return sound;
  }
  return decodeSampled(bytes);
}

SoundData decodeSoundFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // The whole file is read into memory, because the in-memory callbacks need every byte present.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeSound(bytes);
}

}  // namespace tessaly::sound
