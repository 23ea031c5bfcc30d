/*
 * Turns a sound resource's bytes into a sample in a SampleTable. A non-negative kind below
 * kMediaKind is loaded from memory. If that load fails, or the kind is kMediaKind itself, the
 * bytes are written to a temporary file and a media-kind sample points at that file. The sample is
 * made at load when preload is set, otherwise on the first Sample call, and Discard or Clear
 * release it.
 */
#include "sound/CSound.h"

#include <filesystem>
#include <fstream>

namespace tessaly::sound {

CSound::CSound(const format::SoundRecord& record)
    : kind(record.kind),
      fileType(record.fileType),
      fileName(record.fileName),
      data(record.data),
      preload(record.preload),
      effects(record.effects),
      volume(record.volume),
      pan(record.pan) {}

void CSound::writeTemporaryFile(SampleSource& source) {
  std::error_code ec;
  std::string name;
  do {
    // Names are drawn from the game's shared random sequence until one is free, e.g. tempFolder +
    // "/a4821.wav" for fileType ".wav". The bytes are dropped after writing, so any later load
    // reuses temporaryFile.
    name = source.tempFolder + "/a" + std::to_string(source.random.nextBelow(100000)) + fileType;
  } while (std::filesystem::exists(name, ec));
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
  temporaryFile = name;
  data.reset();
}

void CSound::LoadSample(SampleSource& source) {
  if (kind >= 0 && kind < kMediaKind && data) {
    sample = source.samples.FromMemory(*data, kind);
    // A failed memory load falls through to the media path below, with the same bytes.
    if (sample < 0) kind = kMediaKind;
  }
  if (kind == kMediaKind) {
    if (data) writeTemporaryFile(source);
    std::error_code ec;
    if (!temporaryFile.empty() && std::filesystem::exists(temporaryFile, ec)) {
      sample = source.samples.New(kMediaKind);
      source.samples.at(sample)->file = temporaryFile;
    }
  }
  // Effects, volume and pan are applied only once a sample exists, on every load including reloads
  // after Discard.
  if (sample < 0) return;
  if (effects != 0) source.samples.Effects(sample, effects);
  source.samples.Volume(sample, volume, 0);
  source.samples.Pan(sample, pan);
}

std::int32_t CSound::Sample(SampleSource& source) {
  if (sample < 0) LoadSample(source);
  return sample;
}

void CSound::Discard(SampleTable& samples) {
  samples.Release(sample);
  sample = -1;
}

void CSound::Clear(SampleTable& samples) {
  Discard(samples);
  kind = -1;
  fileType.clear();
  fileName.clear();
  data.reset();
  preload = true;
  effects = 0;
  volume = 1;
  pan = 0;
  temporaryFile.clear();
}

bool CSound::LoadFromFile(SampleSource& source, const std::string& file, std::int32_t newKind, bool newPreload) {
  Clear(source.samples);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  data.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::filesystem::path path(file);
  fileType = path.extension().string();
  fileName = path.filename().string();
  kind = newKind;
  preload = newPreload;
  if (preload) LoadSample(source);
  return true;
}

}  // namespace tessaly::sound
