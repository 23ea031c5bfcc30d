#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/RandomGenerator.h"
#include "format/SoundRecord.h"
#include "sound/RSoundSample.h"

namespace tessaly::sound {

// What a sound needs to load its sample.
struct SampleSource {
  SampleTable& samples;
  const std::string& tempFolder;
  base::RandomGenerator& random;  // the game's: temporary names draw from the same sequence
};

// A sound resource.
class CSound {
 public:
  CSound() = default;
  explicit CSound(const format::SoundRecord& record);
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  std::int32_t kind = -1;
  std::string fileType;  // with its dot
  std::string fileName;
  std::optional<base::Bytes> data;
  bool preload = true;
  std::int32_t effects = 0;
  double volume = 1;
  double pan = 0;
  std::int32_t sample = -1;
  std::string temporaryFile;  // written for the media player

  void LoadSample(SampleSource& source);
  // Loads the sample at first use.
  std::int32_t Sample(SampleSource& source);
  // Releases the sample; the data or the temporary file stay for a later load.
  void Discard(SampleTable& samples);
  // False when the file does not exist.
  bool LoadFromFile(SampleSource& source, const std::string& file, std::int32_t newKind, bool newPreload);
  // Back to the empty sound, the sample released.
  void Clear(SampleTable& samples);

 private:
  void writeTemporaryFile(SampleSource& source);
};

}  // namespace tessaly::sound
