#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "graphics/TBitmap32.h"

namespace tessaly::graphics {

inline constexpr std::int32_t kBackgroundFileMagic = 1234321;

// The image of a background file (".qxbck"): int32 1234321, then one compressed block holding
// int32 710, a bool, six int32 the runner has no use for, and the image record. Nothing when the
// file is missing, damaged or not a background file.
std::optional<TBitmap32> readBackgroundFile(const std::string& path);

}  // namespace tessaly::graphics
