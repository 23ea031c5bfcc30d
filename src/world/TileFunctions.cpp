/*
 * Script functions that create, query, change and delete the tiles of the current room, addressed
 * by tile id, by position or by depth. Single-tile functions look up the id with tileArg, which
 * reports a missing tile and returns null, and each caller then does nothing. Lookups by position
 * or depth, along with the ordering of tiles, are left to the room-tile helpers.
 */
#include "graphics/Graphics.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"
#include "world/Conversions.h"
#include "world/RoomTiles.h"
#include "world/World.h"
#include "world/WorldFunctions.h"

namespace tessaly::world {

namespace {

using script::Call;
using script::RValue;

// Every tile function works on the world's current room.
CRoom& room(Call& call) {
  return world(call.rt).current();
}

// The tile whose id is argument 0; reports a missing one.
Tile* tileArg(Call& call) {
  CRoom& r = room(call);
  const std::int32_t position = FindTile(r, argInt(call, 0));
  if (position >= 0) return &r.tiles[static_cast<std::size_t>(position)];
  script::ReportActionError(call.rt, "Tile does not exist.", false);
  return nullptr;
}

// Reports and returns false for an index the graphics backgrounds do not hold.
bool backgroundExists(Call& call, std::int32_t index) {
  if (graphics::graphics(call.rt).backgrounds.exists(index)) return true;
  script::ReportActionError(call.rt, "Background does not exist.", false);
  return false;
}

// Arguments are the background, the source left, top, width and height, then x, y and depth. The
// id is taken only after the background check passes. For example, with lastTileId 7 the new tile
// gets 8 and 8 is returned.
void tile_add(Call& call, RValue& result) {
  const std::int32_t background = argInt(call, 0);
  if (!backgroundExists(call, background)) return;
  World& w = world(call.rt);
  Tile tile{.x = argReal(call, 5),
            .y = argReal(call, 6),
            .background = background,
            .left = argInt(call, 1),
            .top = argInt(call, 2),
            .width = argInt(call, 3),
            .height = argInt(call, 4),
            .depth = argReal(call, 7),
            .id = ++w.lastTileId};
  AddTile(w.current(), tile);
  result.setReal(tile.id);
}

void tile_delete(Call& call, RValue&) {
  std::vector<Tile>& tiles = room(call).tiles;
  // The tile pointer is converted back into its index within the same vector to erase it.
  if (const Tile* tile = tileArg(call)) tiles.erase(tiles.begin() + (tile - tiles.data()));
}

// Returns 1 or 0 and, unlike the other single-tile functions, reports nothing for a missing id.
void tile_exists(Call& call, RValue& result) {
  result.setReal(FindTile(room(call), argInt(call, 0)) >= 0 ? 1 : 0);
}

// Field is a pointer to any numeric Tile member; visible reads back as 1 or 0.
template <auto Field>
void tile_get(Call& call, RValue& result) {
  if (const Tile* tile = tileArg(call)) result.setReal(static_cast<double>(tile->*Field));
}

void tile_set_visible(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) tile->visible = argFlag(call, 1);
}

void tile_set_background(Call& call, RValue&) {
  Tile* tile = tileArg(call);
  const std::int32_t background = argInt(call, 1);
  // The tile is looked up first, so a missing tile is the only error reported even if the
  // background is also bad.
  if (tile && backgroundExists(call, background)) tile->background = background;
}

void tile_set_region(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) {
    tile->left = argInt(call, 1);
    tile->top = argInt(call, 2);
    tile->width = argInt(call, 3);
    tile->height = argInt(call, 4);
  }
}

void tile_set_position(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) {
    tile->x = argReal(call, 1);
    tile->y = argReal(call, 2);
  }
}

// The list is put back in depth order at the next draw.
void tile_set_depth(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) tile->depth = argReal(call, 1);
}

void tile_set_scale(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) {
    tile->xscale = argReal(call, 1);
    tile->yscale = argReal(call, 2);
  }
}

void tile_set_blend(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) tile->blend = argInt(call, 1);
}

void tile_set_alpha(Call& call, RValue&) {
  if (Tile* tile = tileArg(call)) tile->alpha = argReal(call, 1);
}

void tile_find(Call& call, RValue& result) {
  CRoom& r = room(call);
  const std::int32_t position = FindTileAt(r, argReal(call, 0), argReal(call, 1), argFlag(call, 2));
  // Gives the id of the found tile, not its position in the list, or -1 when none is found.
  result.setReal(position < 0 ? -1 : r.tiles[static_cast<std::size_t>(position)].id);
}

void tile_delete_at(Call& call, RValue&) {
  DeleteTilesAt(room(call), argReal(call, 0), argReal(call, 1), argFlag(call, 2));
}

// Applies `change` to every tile of exactly the depth in argument 0.
template <class Change>
void forLayer(Call& call, Change change) {
  const double depth = argReal(call, 0);
  for (Tile& tile : room(call).tiles)
    if (tile.depth == depth) change(tile);
}

void tile_layer_hide(Call& call, RValue&) {
  forLayer(call, [](Tile& t) { t.visible = false; });
}

void tile_layer_show(Call& call, RValue&) {
  forLayer(call, [](Tile& t) { t.visible = true; });
}

void tile_layer_delete(Call& call, RValue&) {
  const double depth = argReal(call, 0);
  // Erases every tile at exactly that depth in one pass; no error is reported when none match.
  std::erase_if(room(call).tiles, [depth](const Tile& t) { return t.depth == depth; });
}

void tile_layer_shift(Call& call, RValue&) {
  const double dx = argReal(call, 1);
  const double dy = argReal(call, 2);
  forLayer(call, [dx, dy](Tile& t) {
    t.x += dx;
    t.y += dy;
  });
}

void tile_layer_find(Call& call, RValue& result) {
  CRoom& r = room(call);
  const std::int32_t position = FindLayerTileAt(r, argReal(call, 0), argReal(call, 1), argReal(call, 2));
  // Returns the tile id, not its list position, or -1 when nothing is found.
  result.setReal(position < 0 ? -1 : r.tiles[static_cast<std::size_t>(position)].id);
}

void tile_layer_delete_at(Call& call, RValue&) {
  DeleteLayerTilesAt(room(call), argReal(call, 0), argReal(call, 1), argReal(call, 2));
}

void tile_layer_depth(Call& call, RValue&) {
  // Argument 0 picks the layer and argument 1 is its new depth; for example, (1000, 500) moves
  // every tile at 1000 to 500.
  const double depth = argReal(call, 1);
  forLayer(call, [depth](Tile& t) { t.depth = depth; });
}

constexpr script::FunctionSpec kTileFunctions[] = {
    {"tile_add", tile_add, 8},
    {"tile_delete", tile_delete, 1},
    {"tile_exists", tile_exists, 1},
    {"tile_get_x", tile_get<&Tile::x>, 1},
    {"tile_get_y", tile_get<&Tile::y>, 1},
    {"tile_get_left", tile_get<&Tile::left>, 1},
    {"tile_get_top", tile_get<&Tile::top>, 1},
    {"tile_get_width", tile_get<&Tile::width>, 1},
    {"tile_get_height", tile_get<&Tile::height>, 1},
    {"tile_get_depth", tile_get<&Tile::depth>, 1},
    {"tile_get_visible", tile_get<&Tile::visible>, 1},
    {"tile_get_xscale", tile_get<&Tile::xscale>, 1},
    {"tile_get_yscale", tile_get<&Tile::yscale>, 1},
    {"tile_get_blend", tile_get<&Tile::blend>, 1},
    {"tile_get_alpha", tile_get<&Tile::alpha>, 1},
    {"tile_get_background", tile_get<&Tile::background>, 1},
    {"tile_set_visible", tile_set_visible, 2},
    {"tile_set_background", tile_set_background, 2},
    {"tile_set_region", tile_set_region, 5},
    {"tile_set_position", tile_set_position, 3},
    {"tile_set_depth", tile_set_depth, 2},
    {"tile_set_scale", tile_set_scale, 3},
    {"tile_set_blend", tile_set_blend, 2},
    {"tile_set_alpha", tile_set_alpha, 2},
    {"tile_find", tile_find, 3},
    {"tile_delete_at", tile_delete_at, 3},
    {"tile_layer_hide", tile_layer_hide, 1},
    {"tile_layer_show", tile_layer_show, 1},
    {"tile_layer_delete", tile_layer_delete, 1},
    {"tile_layer_shift", tile_layer_shift, 3},
    {"tile_layer_find", tile_layer_find, 3},
    {"tile_layer_delete_at", tile_layer_delete_at, 3},
    {"tile_layer_depth", tile_layer_depth, 2},
};

}  // namespace

void registerTileFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(kTileFunctions);
}

}  // namespace tessaly::world
