#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kSoundVersion = 800;

struct SoundRecord {
  std::int32_t kind = 0;  // 0 normal, 1 background music, 2 3D, 3 multimedia
  std::string fileType;   // the extension with its dot, ".wav"
  std::string fileName;
  std::optional<base::Bytes> data;  // the complete sound file
  std::int32_t effects = 0;         // se_ bit set
  double volume = 1;
  double pan = 0;
  bool preload = true;

  bool operator==(const SoundRecord&) const = default;
};

void read(base::CStream& s, SoundRecord& record);
void write(base::CStream& s, const SoundRecord& record);

}  // namespace tessaly::format
