#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kRoomRecordVersion = 541;
// A room has this many background layers and views; the record may store fewer.
inline constexpr std::int32_t kRoomLayers = 8;

// A room template as stored. Positions, scales and depths are whole numbers here; the room table
// turns them into the reals of the running room, and works out a stretched layer's scales from
// its background's size.
struct RoomRecord {
  struct Background {
    bool visible = false;
    bool foreground = false;
    std::int32_t backgroundIndex = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool tileHorizontally = true;
    bool tileVertically = true;
    std::int32_t hspeed = 0;
    std::int32_t vspeed = 0;
    bool stretch = false;
    bool operator==(const Background&) const = default;
  };
  // Named after the view_ variables they set.
  struct View {
    bool visible = false;
    std::int32_t xview = 0;
    std::int32_t yview = 0;
    std::int32_t wview = 640;
    std::int32_t hview = 480;
    std::int32_t xport = 0;
    std::int32_t yport = 0;
    std::int32_t wport = 640;
    std::int32_t hport = 480;
    std::int32_t hborder = 32;
    std::int32_t vborder = 32;
    std::int32_t hspeed = -1;
    std::int32_t vspeed = -1;
    std::int32_t object = -1;
    bool operator==(const View&) const = default;
  };
  struct Instance {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t objectIndex = 0;
    std::int32_t id = 0;  // the editor's id, kept by the instance instead of taking a new one
    std::string creationCode;
    bool operator==(const Instance&) const = default;
  };
  struct Tile {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t backgroundIndex = 0;
    std::int32_t left = 0;  // left, top, width and height pick the part of the background shown
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    std::int32_t id = 0;
    bool operator==(const Tile&) const = default;
  };

  std::string caption;
  std::int32_t width = 640;
  std::int32_t height = 480;
  std::int32_t speed = 30;
  bool persistent = false;
  std::int32_t backgroundColor = 12632256;
  bool drawBackgroundColor = true;
  std::string creationCode;
  std::vector<Background> backgrounds;  // at most kRoomLayers
  bool viewsEnabled = false;
  std::vector<View> views;  // at most kRoomLayers
  std::vector<Instance> instances;
  std::vector<Tile> tiles;

  bool operator==(const RoomRecord&) const = default;
};

// From the version word on. Another version, or more than kRoomLayers backgrounds or views, throws
// format::FormatError (writing too many throws as well).
void read(base::CStream& s, RoomRecord& record);
void write(base::CStream& s, const RoomRecord& record);

}  // namespace tessaly::format
