#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::graphics {

class CFont;

// The lines a text is drawn as. "#" breaks a line and "\#" is a plain "#"; CR LF, LF and CR
// break too. With `wrap` >= 0 each non-empty line is wrapped at words (the text up to and
// including a space or hyphen): a line always takes its first word, and takes the next while
// it is narrower than `wrap` and the next word still fits.
std::vector<std::string> splitLines(const CFont& font, std::string_view text, std::int32_t wrap);

// The sum of the advances of the line's characters.
std::int64_t lineWidth(const CFont& font, std::string_view line);

// The distance between two lines: `sep`, or the font's line height when `sep` is negative.
std::int32_t lineSeparation(const CFont& font, std::int32_t sep);

// string_width_ext and string_height_ext: the widest line (at least 1), and the first line's
// height plus a separation per further line (1 for an empty text).
std::int64_t textWidth(const CFont& font, std::string_view text, std::int32_t wrap);
std::int64_t textHeight(const CFont& font, std::string_view text, std::int32_t sep, std::int32_t wrap);

}  // namespace tessaly::graphics
