/*
 * Finds and removes a room's tiles by id, point or depth. Every search scans the tile list in
 * order and records its hit in room.lastFoundTile, as does AddTile, so FindTile can check that
 * position before scanning. Point tests use a tile's unscaled width and height. The point lookups
 * and DeleteLayerTilesAt leave out the right and bottom edges, while DeleteTilesAt includes them.
 */
#include "world/RoomTiles.h"

#include <algorithm>

namespace tessaly::world {

namespace {

// Kept on purpose: finding a tile at a point leaves out its right and bottom edges, deleting the
// tiles at a point takes them in.
bool containsHalfOpen(const Tile& t, double x, double y) {
  // Example: a tile at x 0 with width 16 contains x 15.9 but not x 16; containsClosed contains
  // both.
  return t.x <= x && x < t.x + t.width && t.y <= y && y < t.y + t.height;
}

bool containsClosed(const Tile& t, double x, double y) {
  return t.x <= x && x <= t.x + t.width && t.y <= y && y <= t.y + t.height;
}

template <class Match>
std::int32_t findFirst(CRoom& room, Match match) {
  for (std::size_t i = 0; i < room.tiles.size(); ++i) {
    if (!match(room.tiles[i])) continue;
    room.lastFoundTile = static_cast<std::int32_t>(i);
    return room.lastFoundTile;
  }
  return -1;
}

}  // namespace

std::int32_t AddTile(CRoom& room, const Tile& tile) {
  room.tiles.push_back(tile);
  room.lastFoundTile = static_cast<std::int32_t>(room.tiles.size() - 1);
  return room.lastFoundTile;
}

std::int32_t FindTile(CRoom& room, std::int32_t id) {
  // lastFoundTile can be stale after tiles are erased, so the position is bounds-checked and the
  // id compared before it is trusted.
  const auto last = static_cast<std::size_t>(room.lastFoundTile);
  if (room.lastFoundTile >= 0 && last < room.tiles.size() && room.tiles[last].id == id)
    return room.lastFoundTile;
  return findFirst(room, [id](const Tile& t) { return t.id == id; });
}

std::int32_t FindTileAt(CRoom& room, double x, double y, bool foreground) {
  // A tile at depth 0 counts as background for this lookup.
  return findFirst(room,
                   [&](const Tile& t) { return (t.depth < 0) == foreground && containsHalfOpen(t, x, y); });
}

void DeleteTilesAt(CRoom& room, double x, double y, bool foreground) {
  std::erase_if(room.tiles, [&](const Tile& t) {
    // Depth 0 matches both layers here, so a tile at depth 0 goes whichever layer is asked for.
    const bool onLayer = foreground ? t.depth <= 0 : t.depth >= 0;
    return onLayer && containsClosed(t, x, y);
  });
}

std::int32_t FindLayerTileAt(CRoom& room, double depth, double x, double y) {
  return findFirst(room, [&](const Tile& t) { return t.depth == depth && containsHalfOpen(t, x, y); });
}

void DeleteLayerTilesAt(CRoom& room, double depth, double x, double y) {
  // Half-open like the lookups, unlike DeleteTilesAt.
  std::erase_if(room.tiles, [&](const Tile& t) { return t.depth == depth && containsHalfOpen(t, x, y); });
}

void SortTilesByDepth(CRoom& room) {
  auto deeper = [](const Tile& a, const Tile& b) { return a.depth > b.depth; };
  // The check skips the sort when the list is already in order; the stable sort keeps tiles of
  // equal depth in insertion order.
  if (std::is_sorted(room.tiles.begin(), room.tiles.end(), deeper)) return;
  std::stable_sort(room.tiles.begin(), room.tiles.end(), deeper);
}

}  // namespace tessaly::world
