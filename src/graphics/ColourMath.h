#pragma once
#include <cstdint>

// Arithmetic on game colours (0x00BBGGRR).
namespace tessaly::graphics {

// Hue, saturation and value each 0..255, as the colour picker of the editor shows them.
std::int64_t makeColourHsv(double hue, double saturation, double value);
std::int32_t colourHue(std::int64_t colour);
std::int32_t colourSaturation(std::int64_t colour);
std::int32_t colourValue(std::int64_t colour);
// Per channel (1 - amount) x c1 + amount x c2, rounded; the amount is not clamped.
std::int64_t mergeColour(std::int64_t colour1, std::int64_t colour2, double amount);

}  // namespace tessaly::graphics
