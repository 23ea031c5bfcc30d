/*
 * Keeps a table of samples addressed by index and routes each one to one of two back ends. Kinds 0
 * to 2 get their own mixer path and decoded sound; kind 3 plays a file through the media player.
 * While performance is off, New gives every sample kind 3. Released entries are reset to defaults
 * and reused by the next New, so an index is valid only while its entry is in use. Every call
 * checks this through at and does nothing for a free index.
 */
#include "sound/RSoundSample.h"

#include <filesystem>

#include "sound/Decibels.h"

namespace tessaly::sound {

namespace {
// Names of this length or longer are refused with a message instead of being played.
constexpr std::size_t kMaxMediaName = 127;
}

SampleTable::SampleTable(Mixer& mixer, MediaPlayer& media, ShowMessage show)
    : mixer_(mixer), media_(media), show_(std::move(show)) {}

SampleTable::~SampleTable() { ReleaseAll(); }

RSoundSample* SampleTable::at(std::int32_t index) {
  // Null for negative, out-of-range or released indexes.
  return index >= 0 && static_cast<std::size_t>(index) < samples_.size() && samples_[index].inUse ? &samples_[index]
                                                                                                 : nullptr;
}
const RSoundSample* SampleTable::at(std::int32_t index) const {
  return const_cast<SampleTable*>(this)->at(index);
}

PathId SampleTable::pathOf(std::int32_t index) const {
  const RSoundSample* s = at(index);
  return s && s->kind != kMediaKind ? s->path : kNoPath;
}

std::int32_t SampleTable::New(std::int32_t kind) {
  std::size_t index = 0;
  while (index < samples_.size() && samples_[index].inUse) ++index;
  // Reuses the first free entry and appends only when none is free.
  if (index == samples_.size()) samples_.emplace_back();
  RSoundSample& s = samples_[index] = RSoundSample{};
  s.inUse = true;
  // Without performance, the requested kind is replaced by kMediaKind.
  s.kind = performance_ ? kind : kMediaKind;
  // Kind 2 gets a spatial path; kinds 0 and 1 get a plain one.
  if (s.kind != kMediaKind) s.path = mixer_.addPath(s.kind == k3dKind);
  return static_cast<std::int32_t>(index);
}

std::int32_t SampleTable::FromMemory(std::span<const std::uint8_t> data, std::int32_t kind) {
  if (!performance_) return -1;
  const std::int32_t index = New(kind);
  RSoundSample& s = samples_[index];
  // Kind 3 keeps no decoded sound, so it skips decoding and just returns its index.
  if (s.kind != kMediaKind) {
    s.sound = decodeSound(data);
    if (!s.sound) {
      // Frees the slot and its path, so a failed decode leaves no entry in use.
      Release(index);
      return -1;
    }
  }
  return index;
}

void SampleTable::Release(std::int32_t index) {
  RSoundSample* s = at(index);
  if (!s) return;
  // Stops playback first, so the mixer or media player is no longer playing it when the path is
  // removed.
  Stop(index);
  if (s->path != kNoPath) mixer_.removePath(s->path);
  *s = RSoundSample{};
}

void SampleTable::ReleaseAll() {
  // Free entries are skipped by at inside Release.
  for (std::size_t i = 0; i < samples_.size(); ++i) Release(static_cast<std::int32_t>(i));
}

void SampleTable::Play(std::int32_t index, bool loop) {
  RSoundSample* s = at(index);
  if (!s) return;
  if (s->kind != kMediaKind) {
    // Background samples play as primary voices, so starting one replaces every background voice
    // already playing.
    mixer_.play(s->path, s->sound, loop, s->kind == kBackgroundKind);
    return;
  }
  if (s->file.size() >= kMaxMediaName) {
    show_("Music file name too long for player.");
    return;
  }
  std::error_code ec;
  // A missing file is skipped without a message; the error_code overload treats filesystem errors
  // as a missing file.
  if (std::filesystem::exists(s->file, ec)) media_.play(s->file, loop);
}

void SampleTable::Stop(std::int32_t index) {
  const RSoundSample* s = at(index);
  if (!s) return;
  if (s->kind == kMediaKind) media_.stop(s->file);
  else mixer_.stop(s->path);
}

void SampleTable::StopAll() {
  for (std::size_t i = 0; i < samples_.size(); ++i) Stop(static_cast<std::int32_t>(i));
}

bool SampleTable::IsPlaying(std::int32_t index) const {
  const RSoundSample* s = at(index);
  if (!s) return false;
  return s->kind == kMediaKind ? media_.isPlaying(s->file) : mixer_.playing(s->path);
}

void SampleTable::Volume(std::int32_t index, double volume, std::int32_t durationMs) {
  // pathOf returns kNoPath for kind 3 and free entries, so this and the setters below do nothing
  // for them.
  if (const PathId path = pathOf(index); path != kNoPath) mixer_.setLevel(path, pathLevel(volume), durationMs);
}

void SampleTable::Pan(std::int32_t index, double pan) {
  if (const PathId path = pathOf(index); path != kNoPath) mixer_.setPan(path, bufferPan(pan));
}

void SampleTable::Effects(std::int32_t index, std::int32_t bits) {
  // The mixer refuses a chain change while the path is playing.
  if (const PathId path = pathOf(index); path != kNoPath) mixer_.setEffects(path, bits);
}

void SampleTable::EditEffect(std::int32_t index, EffectBit kind, const std::function<void(Effect&)>& edit) {
  if (const PathId path = pathOf(index); path != kNoPath) mixer_.editEffect(path, kind, edit);
}

void SampleTable::Edit3d(std::int32_t index, const std::function<void(Spatial&)>& edit) {
  if (const PathId path = pathOf(index); path != kNoPath) mixer_.editSpatial(path, edit);
}

}  // namespace tessaly::sound
