#pragma once
#include <cstdint>
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

// The game information window's settings and its rich-text document.
struct GameInfoRecord {
  std::int32_t backgroundColor = 16777215;
  bool showInGameWindow = false;
  std::string caption = "Game Information";
  std::int32_t left = -1;  // negative: centred on the screen
  std::int32_t top = -1;
  std::int32_t width = 600;
  std::int32_t height = 400;
  bool showBorder = true;
  bool sizeable = true;
  bool stayOnTop = false;
  bool freezeGame = true;
  std::string text;

  bool operator==(const GameInfoRecord&) const = default;
};

// The content of the help chunk's compressed block (the chunk's own version is read around it).
void read(base::CStream& s, GameInfoRecord& record);
void write(base::CStream& s, const GameInfoRecord& record);

}  // namespace tessaly::format
