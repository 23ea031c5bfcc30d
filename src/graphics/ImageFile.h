#pragma once
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace tessaly::graphics {

// True when the name's extension is ".png" in any case.
bool isPngName(std::string_view path);
// Image files the runner writes: PNG for a ".png" name, else a 32-bit Windows bitmap under that
// name. `bgra` holds width x height pixels, top row first. False when the file could not be written.
bool saveImageFile(const std::string& path, int width, int height, base::ByteView bgra);

}  // namespace tessaly::graphics
