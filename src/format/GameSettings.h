#pragma once
#include <cstdint>
#include <optional>

#include "base/CStream.h"

namespace tessaly::format {

// The game settings chunk. Member initialisers are the values a game has before the chunk is read.
// Images are kept as the bitmap file bytes the editor stored.
struct GameSettings {
  bool fullScreen = false;
  bool interpolate = false;
  bool noBorder = false;
  bool showCursor = true;
  std::int32_t scaling = 100;
  bool sizeable = false;
  bool stayOnTop = false;
  std::int32_t colorOutsideRoom = 16777215;
  bool setResolution = false;
  std::int32_t colorDepth = 0;
  std::int32_t resolution = 0;
  std::int32_t frequency = 0;
  bool noButtons = false;
  bool vsync = false;
  bool noScreenSaver = true;
  bool f4FullScreen = true;
  bool f1GameInfo = true;
  bool escapeEnds = true;
  bool f5SaveF6Load = true;
  bool f9Screenshot = true;
  bool closeAsEscape = true;
  std::int32_t priority = 0;
  bool freezeWhenInactive = false;
  bool showProgressBar = true;
  std::optional<base::Bytes> progressBackImage;
  std::optional<base::Bytes> progressFrontImage;
  std::optional<base::Bytes> loadingImage;
  bool loadingImageTransparent = false;
  std::int32_t loadingAlpha = 255;
  bool scaleProgressBar = true;
  bool displayErrors = true;
  bool writeErrors = false;
  bool abortOnError = false;
  bool uninitializedAsZero = false;

  bool operator==(const GameSettings&) const = default;
};

inline constexpr std::int32_t kSettingsVersion = 800;

// Resets `settings` to the defaults, then reads the chunk; false when its version is not 800.
bool ReadSettings(base::CStream& s, GameSettings& settings);
void WriteSettings(base::CStream& s, const GameSettings& settings);

}  // namespace tessaly::format
