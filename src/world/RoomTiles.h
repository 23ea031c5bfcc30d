#pragma once
#include <cstdint>

#include "world/CRoom.h"

namespace tessaly::world {

// Tile operations on a room. Results are positions in the room's tile list (-1: none); the
// lookups remember what they found in the room, and the lookup by id tries that tile first.
// Hit tests use the unscaled size of a tile.

// Appends the tile and remembers it; gives its position.
std::int32_t AddTile(CRoom& room, const Tile& tile);
std::int32_t FindTile(CRoom& room, std::int32_t id);
// The first tile containing (x, y), right and bottom edges excluded, whose depth is negative
// exactly when `foreground` is.
std::int32_t FindTileAt(CRoom& room, double x, double y, bool foreground);
// Removes every tile containing (x, y) with its right and bottom edges; depth 0 belongs to
// both the foreground and the background here, unlike in FindTileAt.
void DeleteTilesAt(CRoom& room, double x, double y, bool foreground);
// The first tile of exactly that depth containing (x, y), right and bottom edges excluded.
std::int32_t FindLayerTileAt(CRoom& room, double depth, double x, double y);
void DeleteLayerTilesAt(CRoom& room, double depth, double x, double y);
// Non-increasing depth, stable; nothing moves when the list is already in order.
void SortTilesByDepth(CRoom& room);

}  // namespace tessaly::world
