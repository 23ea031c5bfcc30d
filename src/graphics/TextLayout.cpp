/*
 * Turns a text into the lines it is drawn as and measures them. breakLines splits at the line
 * markers, and wrapLine then packs words into lines by the font's advances when a wrap width is
 * given. The width and height functions measure the same lines that drawing uses, so measured and
 * drawn text agree.
 */
#include "graphics/TextLayout.h"

#include <algorithm>

#include "graphics/CFont.h"

namespace tessaly::graphics {

namespace {

std::vector<std::string> breakLines(std::string_view text) {
  // Starting with one empty line means an empty text gives one empty line, and a trailing "#" ends
  // with an empty line.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool more = i + 1 < text.size();
    // "\#" keeps a literal "#" and skips both characters, so "a\#b" stays one line "a#b".
    if (c == '\\' && more && text[i + 1] == '#') {
      lines.back() += '#';
      ++i;
    } else if (c == '#' || c == '\n') {
      lines.emplace_back();
    } else if (c == '\r') {
      // CR LF counts as a single break.
      if (more && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// The end of the word that starts at `from`: just after the next space or hyphen.
std::size_t wordEnd(std::string_view line, std::size_t from) {
  const std::size_t at = line.find_first_of(" -", from);
  // The separator stays with the word before it, so in "ab cd" the word starting at 0 ends at 3.
  return at == std::string_view::npos ? line.size() : at + 1;
}

void wrapLine(const CFont& font, std::string_view line, std::int32_t wrap, std::vector<std::string>& out) {
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = wordEnd(line, start);
    std::int64_t width = lineWidth(font, line.substr(start, end - start));
    // The first word is always taken, even when it is wider than the wrap. With wrap 50 and word
    // widths 30, 20 and 10, the line takes 30 and 20 (50 does not exceed 50), then stops because
    // 50 is no longer below 50.
    while (width < wrap && end < line.size()) {
      const std::size_t next = wordEnd(line, end);
      const std::int64_t word = lineWidth(font, line.substr(end, next - end));
      if (width + word > wrap) break;
      width += word;
      end = next;
    }
    // Trailing spaces stay part of the wrapped line and count in its width.
    out.emplace_back(line.substr(start, end - start));
    start = end;
  }
}

}  // namespace

std::vector<std::string> splitLines(const CFont& font, std::string_view text, std::int32_t wrap) {
  std::vector<std::string> lines = breakLines(text);
  if (wrap < 0) return lines;
  std::vector<std::string> wrapped;
  for (const std::string& line : lines) {
    // An empty line is kept as one empty line; wrapLine alone would add nothing for it.
    if (line.empty())
      wrapped.emplace_back();
    else
      wrapLine(font, line, wrap, wrapped);
  }
  return wrapped;
}

std::int64_t lineWidth(const CFont& font, std::string_view line) {
  std::int64_t width = 0;
  for (char c : line) width += font.advance(static_cast<unsigned char>(c));
  return width;
}

std::int32_t lineSeparation(const CFont& font, std::int32_t sep) { return sep < 0 ? font.lineHeight() : sep; }

std::int64_t textWidth(const CFont& font, std::string_view text, std::int32_t wrap) {
  // Starting at 1 makes an empty text measure 1 wide.
  std::int64_t widest = 1;
  for (const std::string& line : splitLines(font, text, wrap)) widest = std::max(widest, lineWidth(font, line));
  return widest;
}

std::int64_t textHeight(const CFont& font, std::string_view text, std::int32_t sep, std::int32_t wrap) {
  if (text.empty()) return 1;
  const auto lines = static_cast<std::int64_t>(splitLines(font, text, wrap).size());
  // Only the first line counts the font's height; each further line, wrapped lines included, adds
  // one separation.
  return font.lineHeight() + static_cast<std::int64_t>(lineSeparation(font, sep)) * (lines - 1);
}

}  // namespace tessaly::graphics
