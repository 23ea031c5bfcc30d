/*
 * Converts game colours to and from hue, saturation and value on 0..255 scales, and mixes two
 * colours channel by channel. Channels pass through fractions of 0..1 and back, and the way back
 * truncates rather than rounds, so a fraction of 0.5 becomes 127.
 */
#include "graphics/ColourMath.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "script/RValue.h"

namespace tessaly::graphics {

namespace {

std::int32_t channel(std::int64_t colour, int shift) {
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(colour) >> shift) & 0xFF);
}

// Channels as fractions 0..1, red first.
std::array<double, 3> fractions(std::int64_t colour) {
  return {channel(colour, 0) / 255.0, channel(colour, 8) / 255.0, channel(colour, 16) / 255.0};
}

std::int64_t fromFractions(double red, double green, double blue) {
  const auto byte = [](double f) { return static_cast<std::int64_t>(std::trunc(f * 255)); };
  return byte(red) + byte(green) * 256 + byte(blue) * 65536;
}

}  // namespace

std::int64_t makeColourHsv(double hue, double saturation, double value) {
  // Out-of-range arguments would pick no sector below and spill into the neighbouring channels.
  hue = std::clamp(hue, 0.0, 255.0);
  saturation = std::clamp(saturation, 0.0, 255.0);
  value = std::clamp(value, 0.0, 255.0);
  double h = hue * 360 / 255;
  // Hue 255 maps to 360 degrees, the same direction as 0; wrapping it keeps the sector index below
  // within 0..5.
  if (h == 360) h = 0;
  const double s = saturation / 255;
  const double v = value / 255;
  // Grey: every channel equals the value.
  if (s == 0) return fromFractions(v, v, v);
  // Hue 85 is 120 degrees, sector 2 with f 0; at full saturation and value p and t are 0, giving
  // (0, 1, 0), game colour 65280.
  const int i = static_cast<int>(std::trunc(h / 60));
  const double f = h / 60 - i;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return fromFractions(v, t, p);
    case 1:
      return fromFractions(q, v, p);
    case 2:
      return fromFractions(p, v, t);
    case 3:
      return fromFractions(p, q, v);
    case 4:
      return fromFractions(t, p, v);
    default:
      return fromFractions(v, p, q);
  }
}

std::int32_t colourValue(std::int64_t colour) {
  const auto [r, g, b] = fractions(colour);
  return static_cast<std::int32_t>(std::trunc(std::max({r, g, b}) * 255));
}

std::int32_t colourSaturation(std::int64_t colour) {
  const auto [r, g, b] = fractions(colour);
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  // Black has no saturation, and the division below would divide by zero.
  if (max == 0) return 0;
  return static_cast<std::int32_t>(std::trunc((max - min) / max * 255));
}

std::int32_t colourHue(std::int64_t colour) {
  // Greys have no hue, and returning 0 also keeps delta, which would be 0, out of the divisions.
  if (colourSaturation(colour) == 0) return 0;
  const auto [r, g, b] = fractions(colour);
  const double max = std::max({r, g, b});
  const double delta = max - std::min({r, g, b});
  double h = 0;
  if (r == max)
    h = (g - b) * 60 / delta;
  else if (b == max)  // blue before green when both are the maximum
    h = (r - g) * 60 / delta + 240;
  else
    h = (b - r) * 60 / delta + 120;
  // With red the maximum and blue above green the angle is negative: (1, 0, 0.5) gives -30
  // degrees, wrapped to 330 and reported as 233.
  if (h < 0) h += 360;
  return static_cast<std::int32_t>(std::trunc(h * 255 / 360));
}

std::int64_t mergeColour(std::int64_t colour1, std::int64_t colour2, double amount) {
  std::int64_t merged = 0;
  // Only the three colour bytes are mixed, so the top byte of either input is dropped. With amount
  // 1.5, channels 0 and 200 mix to 300, which wraps to 44.
  for (int shift = 0; shift < 24; shift += 8) {
    const double mixed = (1 - amount) * channel(colour1, shift) + amount * channel(colour2, shift);
    // An amount outside 0..1 wraps each channel within its byte, as byte arithmetic would.
    merged |= (script::toInt64(mixed) & 0xFF) << shift;
  }
  return merged;
}

}  // namespace tessaly::graphics
