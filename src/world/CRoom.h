#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/InstanceModel.h"

namespace tessaly::world {

inline constexpr int kRoomLayers = 8;

struct CBack {
  bool visible = false;
  bool foreground = false;
  std::int32_t index = -1;
  double x = 0;
  double y = 0;
  bool htiled = true;
  bool vtiled = true;
  double hspeed = 0;
  double vspeed = 0;
  double xscale = 1;
  double yscale = 1;
  std::int32_t blend = 16777215;
  double alpha = 1;
};

struct CView {
  bool visible = false;
  std::int32_t xview = 0;
  std::int32_t yview = 0;
  std::int32_t wview = 640;
  std::int32_t hview = 480;
  std::int32_t xport = 0;
  std::int32_t yport = 0;
  std::int32_t wport = 640;
  std::int32_t hport = 480;
  double angle = 0;
  std::int32_t hborder = 32;
  std::int32_t vborder = 32;
  std::int32_t hspeed = -1;
  std::int32_t vspeed = -1;
  std::int32_t object = -1;
};

struct Tile {
  double x = 0;
  double y = 0;
  std::int32_t background = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  double depth = 0;
  std::int32_t id = 0;
  double xscale = 1;
  double yscale = 1;
  std::int32_t blend = 16777215;
  double alpha = 1;
  bool visible = true;
};

// A room: as a template in the room table, or as a running copy made from one. Copying a room
// copies everything deeply, its instances with their ids included.
class CRoom {
 public:
  explicit CRoom(const script::InstanceContext* objects = nullptr) : instances(objects) {}

  std::string caption;
  std::int32_t speed = 30;
  std::int32_t width = 640;
  std::int32_t height = 480;
  bool persistent = false;
  std::int32_t backgroundColor = 12632256;
  bool drawBackgroundColor = true;
  std::array<CBack, kRoomLayers> backgrounds;
  bool viewsEnabled = false;
  std::array<CView, kRoomLayers> views;
  std::string creationCode;
  // While a running copy is the current room its instances live in the runtime's list instead
  // (the language addresses them there); this list is then empty.
  InstanceList instances;
  std::vector<Tile> tiles;
  // Position of the tile found last: code tends to address the same tile again and again.
  std::int32_t lastFoundTile = -1;
};

}  // namespace tessaly::world
