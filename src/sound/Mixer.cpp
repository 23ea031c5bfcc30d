/*
 * Mixes every path's voices into one interleaved stereo buffer under a single mutex, which the
 * game-thread setters share with the audio thread. mix splits a request into chunks of kChunk
 * frames. For each chunk it sums every path into the output, then applies the master level and
 * clamps to [-1, 1]. Inside a path, voices add into scratch_, the effect chain runs on that sum,
 * and the result is faded and panned into the output. Memory that may be freed, such as replaced
 * voices, removed paths or old chains, sits in a local declared before the lock, so it is
 * destroyed after the lock is released. Voices that end during a mix go to retired_ and are freed
 * by the next addPath or play.
 */
#include "sound/Mixer.h"

#include <algorithm>
#include <cmath>

#include "sound/Decibels.h"

namespace tessaly::sound {

namespace {

constexpr std::size_t kChunk = 256;
constexpr std::size_t kRetiredCapacity = 256;
// An effect chain keeps running this long after its last voice, for echoes and reverberation.
constexpr std::int64_t kTailFrames = 4 * kSampleRate;
// The runner sets the master level to 1000 at start; that level is the mix at full scale, so
// a sound at full volume plays at the level it was recorded at.
constexpr std::int32_t kUnityMaster = 1000;

}  // namespace

// scratch_ holds one chunk of stereo, so mixPath must never be given more than kChunk frames.
Mixer::Mixer() : scratch_(2 * kChunk) { retired_.reserve(kRetiredCapacity); }

Mixer::~Mixer() = default;

Mixer::Path* Mixer::find(PathId path) {
  return path >= 0 && static_cast<std::size_t>(path) < paths_.size() ? paths_[path].get() : nullptr;
}
const Mixer::Path* Mixer::find(PathId path) const {
  return path >= 0 && static_cast<std::size_t>(path) < paths_.size() ? paths_[path].get() : nullptr;
}

PathId Mixer::addPath(bool spatial) {
  auto created = std::make_unique<Path>();
  created->spatial = spatial;
  created->voices.reserve(8);
  const auto retired = takeRetired();
  std::lock_guard lock(mutex_);
  // Takes the lowest free id, so a removed path's id is handed out again.
  auto free = std::find(paths_.begin(), paths_.end(), nullptr);
  if (free == paths_.end()) free = paths_.insert(paths_.end(), nullptr);
  *free = std::move(created);
  return static_cast<PathId>(free - paths_.begin());
}

void Mixer::removePath(PathId path) {
  std::unique_ptr<Path> removed;
  std::lock_guard lock(mutex_);
  // removed outlives the lock_guard, so the path and its voices are freed after the mutex is
  // released.
  if (find(path)) removed = std::move(paths_[path]);
}

void Mixer::play(PathId path, const SoundData& sound, bool loop, bool primary) {
  Voice voice{sound.pcm, nullptr, 0, loop, primary};
  if (sound.midi) voice.midi = MidiStream::open(sound.midi, loop);
  // A sound adds nothing unless it has a MIDI stream that opened or at least one frame of samples.
  if (!voice.midi && (!voice.pcm || voice.pcm->frames() == 0)) return;
  auto replaced = takeRetired();  // freed after the lock, with the voices this one replaces
  std::lock_guard lock(mutex_);
  Path* p = find(path);
  if (!p) return;
  // A primary voice removes primary voices on every path, not just this one, so at most one
  // primary voice plays at a time.
  if (primary)
    for (auto& other : paths_) {
      if (!other) continue;
      auto& voices = other->voices;
      for (auto v = voices.begin(); v != voices.end();)
        if (v->primary) replaced.push_back(std::move(*v)), v = voices.erase(v);
        else ++v;
    }
  p->voices.push_back(std::move(voice));
  if (!p->chain.empty()) p->tailFrames = kTailFrames;
}

void Mixer::stop(PathId path) {
  std::vector<Voice> stopped;
  std::lock_guard lock(mutex_);
  if (Path* p = find(path)) stopped.swap(p->voices);
}

void Mixer::stopAll() {
  std::vector<std::vector<Voice>> stopped;
  std::lock_guard lock(mutex_);
  for (auto& p : paths_)
    if (p) stopped.push_back(std::move(p->voices)), p->voices.clear();
}

bool Mixer::playing(PathId path) const {
  std::lock_guard lock(mutex_);
  const Path* p = find(path);
  return p && !p->voices.empty();
}

void Mixer::setLevel(PathId path, std::int32_t hundredths, std::int32_t durationMs) {
  std::lock_guard lock(mutex_);
  Path* p = find(path);
  if (!p) return;
  // Levels below kSilentLevel are raised to it.
  p->target = static_cast<float>(std::max(hundredths, kSilentLevel));
  if (durationMs <= 0) {
    p->level = p->target;
    p->stepPerFrame = 0;
  } else {
    // The fade is linear in hundredths of a decibel. mixPath advances it one chunk at a time and
    // stops it at the target.
    p->stepPerFrame = (p->target - p->level) / framesOfMs(static_cast<float>(durationMs));
  }
}

void Mixer::setPan(PathId path, std::int32_t pan) {
  std::lock_guard lock(mutex_);
  // Pan is kept in -10000..10000 hundredths of a decibel of attenuation on the far side. Spatial
  // paths ignore the call.
  if (Path* p = find(path); p && !p->spatial) p->pan = std::clamp(pan, -10000, 10000);
}

bool Mixer::setEffects(PathId path, std::int32_t bits) {
  // The chain is built before the lock is taken, and the replaced chain is freed in this local
  // after the lock is released.
  std::vector<std::unique_ptr<Effect>> chain;
  for (EffectBit bit : kChainOrder)
    if (bits & bit) chain.push_back(makeEffect(bit));
  std::lock_guard lock(mutex_);
  Path* p = find(path);
  if (!p || !p->voices.empty()) return false;
  chain.swap(p->chain);
  // A fresh chain has no tail to finish.
  p->tailFrames = 0;
  return true;
}

void Mixer::editEffect(PathId path, EffectBit kind, const std::function<void(Effect&)>& edit) {
  std::lock_guard lock(mutex_);
  Path* p = find(path);
  if (!p) return;
  for (auto& effect : p->chain)
    if (effect->kind() == kind) return edit(*effect);
}

void Mixer::editSpatial(PathId path, const std::function<void(Spatial&)>& edit) {
  std::lock_guard lock(mutex_);
  if (Path* p = find(path); p && p->spatial) edit(p->spatialSettings);
}

void Mixer::setMasterLevel(std::int32_t hundredths) {
  std::lock_guard lock(mutex_);
  master_ = hundredths;
}

void Mixer::setTempo(double factor) {
  std::lock_guard lock(mutex_);
  tempo_ = static_cast<float>(factor);
}

void Mixer::retire(Voice&& voice) {
  // push_back never allocates here, because it only runs while the size is below the capacity that
  // takeRetired reserved.
  if (retired_.size() < retired_.capacity()) retired_.push_back(std::move(voice));
}

std::vector<Mixer::Voice> Mixer::takeRetired() {
  std::vector<Voice> taken;
  // After the swap, retired_ owns this freshly reserved buffer, so the audio thread again has room
  // for kRetiredCapacity voices without allocating.
  taken.reserve(kRetiredCapacity);
  std::lock_guard lock(mutex_);
  taken.swap(retired_);
  return taken;
}

void Mixer::mix(float* out, std::size_t frames) {
  // The lock is held for the whole request, so a setter waits at most one mix call.
  std::lock_guard lock(mutex_);
  while (frames > 0) {
    const std::size_t n = std::min(frames, kChunk);
    mixChunk(out, n);
    out += 2 * n;
    frames -= n;
  }
}

void Mixer::mixChunk(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  for (auto& p : paths_)
    if (p) mixPath(*p, out, frames);
  // A master level of 1000 maps to level 0. For example, 800 gives the gain of -200 hundredths, 2
  // dB down.
  const float master = gainOfLevel(master_ - kUnityMaster);
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

void Mixer::mixPath(Path& p, float* out, std::size_t frames) {
  const float startLevel = p.level;
  // The level moves a whole chunk's worth at once and snaps to the target when it reaches or
  // passes it. For example, level -900 with step -0.5 over 256 frames gives -1028, past a target
  // of -1000, so it becomes -1000 and the fade ends.
  if (p.stepPerFrame != 0) {
    p.level += p.stepPerFrame * static_cast<float>(frames);
    if ((p.stepPerFrame > 0) == (p.level >= p.target)) p.level = p.target, p.stepPerFrame = 0;
  }
  // Silent paths are skipped once their chain tail has run out, but the fade above still advances
  // for them.
  if (p.voices.empty() && p.tailFrames <= 0) return;

  Placement placed;
  if (p.spatial) placed = place(p.spatialSettings);
  std::fill(scratch_.begin(), scratch_.begin() + 2 * frames, 0.0f);
  mixVoices(p, placed.rate, frames);
  if (!p.chain.empty()) {
    for (auto& effect : p.chain) effect->process(scratch_.data(), frames);
    // While voices play, the tail stays full. After the last voice ends, it counts down by each
    // chunk until the path is skipped.
    p.tailFrames = p.voices.empty() ? p.tailFrames - static_cast<std::int64_t>(frames) : kTailFrames;
  } else {
    p.tailFrames = 0;
  }

  // Pan attenuates the far channel only, as a stereo buffer's pan does.
  float left = placed.left, right = placed.right;
  if (p.pan > 0) left *= gainOfLevel(-p.pan);
  if (p.pan < 0) right *= gainOfLevel(p.pan);
  // Gain is interpolated across the chunk from the level at its start to the level at its end, so
  // a fade moves smoothly within the chunk.
  const float g0 = gainOfLevel(startLevel), g1 = gainOfLevel(p.level);
  const float step = (g1 - g0) / static_cast<float>(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float g = g0 + step * static_cast<float>(i);
    out[2 * i] += scratch_[2 * i] * g * left;
    out[2 * i + 1] += scratch_[2 * i + 1] * g * right;
  }
}

void Mixer::mixVoices(Path& p, float rate, std::size_t frames) {
  for (auto v = p.voices.begin(); v != p.voices.end();) {
    // Both kinds of voice add into scratch_. A MIDI voice is rendered at the mixer's tempo.
    const bool ended = v->midi ? !v->midi->render(scratch_.data(), frames, tempo_) : !mixSamples(*v, rate, frames);
    if (ended) {
      // Ended voices are moved out for the game thread to free rather than destroyed here.
      retire(std::move(*v));
      v = p.voices.erase(v);
    } else {
      ++v;
    }
  }
}

bool Mixer::mixSamples(Voice& v, float rate, std::size_t frames) {
  const float* s = v.pcm->samples.data();
  const std::size_t count = v.pcm->frames();
  const double length = static_cast<double>(count);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::size_t at = static_cast<std::size_t>(v.position);
    // Linear interpolation between frame at and the next frame. For example, position 10.25 gives
    // s[10] + 0.25 × (s[11] − s[10]) on each channel.
    const float part = static_cast<float>(v.position - static_cast<double>(at));
    // At the last frame, the next frame is frame 0 for a loop and the last frame itself otherwise.
    const std::size_t next = at + 1 < count ? at + 1 : (v.loop ? 0 : at);
    scratch_[2 * i] += s[2 * at] + (s[2 * next] - s[2 * at]) * part;
    scratch_[2 * i + 1] += s[2 * at + 1] + (s[2 * next + 1] - s[2 * at + 1]) * part;
    v.position += rate;
    if (v.position >= length) {
      // A one-shot voice can end partway through a chunk; the rest of that chunk gets nothing from
      // it.
      if (!v.loop) return false;
      // Wraps by the length. For example, with 100 frames, position 100.5 becomes 0.5.
      v.position = std::fmod(v.position, length);
    }
  }
  return true;
}

}  // namespace tessaly::sound
