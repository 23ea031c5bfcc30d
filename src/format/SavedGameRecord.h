#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/CStream.h"

// The saved-game file of game_save and F5: plain data with one field list each, read and written
// by the same list. The world converts its running state to and from these records.
namespace tessaly::format {

inline constexpr std::int32_t kSavedGameVersion = 540;
inline constexpr std::int32_t kSavedRoomVersion = 540;
inline constexpr std::int32_t kVariableListVersion = 440;
inline constexpr std::int32_t kGlobalsVersion = 700;

// A value as variable lists store it: its kind (0 real, 1 string) and both fields.
struct ValueRecord {
  std::int32_t kind = 0;
  double real = 0;
  std::string text;
  bool operator==(const ValueRecord&) const = default;
};

struct VariableRecord {
  std::int32_t id = 0;
  ValueRecord value;
  std::vector<std::vector<ValueRecord>> rows;  // the array elements, row by row
  bool operator==(const VariableRecord&) const = default;
};

struct VariableListRecord {
  std::vector<VariableRecord> variables;
  bool operator==(const VariableListRecord&) const = default;
};

struct GlobalsRecord {
  VariableListRecord list;
  std::vector<bool> declared;  // by user variable id, from the first one
  bool operator==(const GlobalsRecord&) const = default;
};

struct SavedInstance {
  std::int32_t id = 0, sprite_index = -1;
  double image_index = 0, image_speed = 1, image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  std::int32_t image_blend = 16777215, mask_index = -1;
  double depth = 0, x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0, direction = 0, speed = 0,
         friction = 0, gravity_direction = 270, gravity = 0, hspeed = 0, vspeed = 0;
  std::int32_t bbox_left = 0, bbox_right = 0, bbox_top = 0, bbox_bottom = 0;
  bool visible = true, solid = false, persistent = false;
  std::int32_t object_index = 0;
  std::array<std::int32_t, 12> alarm{};
  bool destroyed = false, deactivated = false;
  std::int32_t path_index = -1;
  double path_position = 0, path_positionprevious = 0, path_speed = 0, path_scale = 1, path_orientation = 0;
  std::int32_t path_endaction = 0;
  double pathOriginX = 0, pathOriginY = 0;
  std::int32_t timeline_index = -1;
  double timeline_position = 0, timeline_speed = 1;
  bool timeline_running = false, timeline_loop = false;
  std::string creationCode;
  VariableListRecord variables;
  bool operator==(const SavedInstance&) const = default;
};

struct SavedLayer {
  bool visible = false, foreground = false;
  std::int32_t index = -1;
  double x = 0, y = 0;
  bool htiled = true, vtiled = true;
  double xscale = 1, yscale = 1, hspeed = 0, vspeed = 0;
  std::int32_t blend = 16777215;
  double alpha = 1;
  bool operator==(const SavedLayer&) const = default;
};

struct SavedView {
  bool visible = false;
  std::int32_t xview = 0, yview = 0, wview = 640, hview = 480, xport = 0, yport = 0, wport = 640, hport = 480;
  double angle = 0;
  std::int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1, object = -1;
  bool operator==(const SavedView&) const = default;
};

struct SavedTile {
  double x = 0, y = 0;
  std::int32_t background = 0, left = 0, top = 0, width = 0, height = 0;
  double depth = 0;
  std::int32_t id = 0;
  double xscale = 1, yscale = 1;
  std::int32_t blend = 16777215;
  double alpha = 1;
  bool visible = true;
  bool operator==(const SavedTile&) const = default;
};

struct SavedRoom {
  std::string caption;
  std::int32_t width = 640, height = 480, speed = 30;
  bool persistent = false;
  std::int32_t backgroundColor = 12632256;
  bool drawBackgroundColor = true;
  std::string creationCode;
  std::vector<SavedLayer> layers;
  bool viewsEnabled = false;
  std::vector<SavedView> views;
  std::vector<SavedInstance> active, inactive;
  std::vector<SavedTile> tiles;
  bool operator==(const SavedRoom&) const = default;
};

// The version and game id come first, so that a file of another version or game is told apart
// from a damaged one before the rest is read.
struct SavedGameHeader {
  std::int32_t version = kSavedGameVersion;
  std::int32_t gameId = 0;
};

struct SavedGameRecord {
  std::int32_t roomIndex = -1, transitionKind = 0, score = 0, lives = 0;
  double health = 0;
  std::int32_t cursorSprite = -1, stepCounter = 0;
  bool automaticDraw = true;
  GlobalsRecord globals;
  std::vector<std::optional<SavedRoom>> rooms;  // the running rooms by index
  std::int32_t lastInstanceId = 0, lastTileId = 0;
  bool operator==(const SavedGameRecord&) const = default;
};

// Reading throws base::StreamError or FormatError on data that does not read whole.
SavedGameHeader readSavedGameHeader(base::CStream& s);
void read(base::CStream& s, SavedGameRecord& record);
void write(base::CStream& s, const SavedGameHeader& header, const SavedGameRecord& record);

void read(base::CStream& s, VariableListRecord& record);
void write(base::CStream& s, const VariableListRecord& record);
void read(base::CStream& s, GlobalsRecord& record);
void write(base::CStream& s, const GlobalsRecord& record);

}  // namespace tessaly::format
