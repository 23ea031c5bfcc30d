/*
 * Builds a whole game from a single text file. Everything before the first line that starts with
 * "#define" becomes the creation code of one room, "room0", which is also the only room in the
 * room order. Each "#define NAME" line then starts a script named NAME, and its source runs up to
 * the next such line or to the end of the text. The text is decoded with decodeText before it is
 * split, and the game gets the standard library name and a placeholder library image.
 */
#include <fstream>
#include <iterator>

#include "builder/Builder.h"
#include "builder/GameFields.h"
#include "builder/Text.h"

namespace tessaly::builder {

namespace {

bool isDefineLine(std::string_view text, std::size_t lineStart) {
  // Only a line with "#define" in its first column counts; leading spaces or tabs keep it from
  // matching.
  return text.substr(lineStart).starts_with("#define");
}

std::string trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Where the line after the one starting at `lineStart` starts (the text's size at the end).
std::size_t nextLine(std::string_view text, std::size_t lineStart) {
  const std::size_t end = text.find('\n', lineStart);
  return end == std::string_view::npos ? text.size() : end + 1;
}

format::GameFile gameFromText(std::string_view text) {
  format::GameFile game;
  game.libraryName = kLibraryName;
  game.libraryImage = placeholderLibrary();

  std::size_t line = 0;
  while (line < text.size() && !isDefineLine(text, line)) line = nextLine(text, line);
  format::RoomRecord room = defaultRoom();
  room.creationCode = std::string(text.substr(0, line));
  game.rooms.slots.push_back({"room0", std::move(room)});
  game.roomOrder = {0};

  while (line < text.size()) {
    const std::size_t bodyStart = nextLine(text, line);
    // The name is the rest of the define line after the 7 characters of "#define", trimmed, e.g.
    // "#define  move\r\n" gives "move".
    std::string name = trimmed(text.substr(line + 7, bodyStart - line - 7));
    std::size_t next = bodyStart;
    while (next < text.size() && !isDefineLine(text, next)) next = nextLine(text, next);
    // The script source leaves out its define line and keeps the newline of its last line.
    game.scripts.slots.push_back({std::move(name), makeScript(std::string(text.substr(bodyStart, next - bodyStart)))});
    line = next;
  }
  return game;
}

}  // namespace

format::GameFile buildSingleFileText(std::string_view text) { return gameFromText(decodeText(text, {"", ""})); }

format::GameFile buildSingleFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ProjectError(file.string(), "", "cannot read the file");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return gameFromText(decodeText(text, {file.string(), ""}));
}

}  // namespace tessaly::builder
