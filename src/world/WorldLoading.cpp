/*
 * Turns the game file's object and room records into the world's object table and room templates,
 * then prepares every object's actions. LoadWorld fills both tables by slot index, with missing
 * records kept as empty entries. It also copies the room order, the tile and instance id counters,
 * the game id and the debug flag. PrepareObjects walks objects, event types, event numbers and
 * actions in order. It keeps the error context on the action being prepared and stops at the first
 * failure.
 */
#include "world/WorldLoading.h"

#include "runtime/Runtime.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// Each event type's list is sized to its highest event number plus one, with unused numbers left
// null. Example: events numbered 2 and 5 give a list of 6 with entries 0, 1, 3 and 4 null. Event
// types at or beyond kEventTypeCount are dropped.
std::unique_ptr<CObject> makeObject(Runtime& rt, const format::ObjectRecord& r, const ShowMessage& show) {
  auto object = std::make_unique<CObject>();
  object->sprite_index = r.spriteIndex;
  object->solid = r.solid;
  object->visible = r.visible;
  object->depth = r.depth;
  object->persistent = r.persistent;
  object->parent_index = r.parentIndex;
  object->mask_index = r.maskIndex;
  for (std::size_t type = 0; type < r.events.size() && type < kEventTypeCount; ++type) {
    auto& events = object->events[type];
    for (const format::ObjectRecord::Event& e : r.events[type]) {
      if (static_cast<std::size_t>(e.number) >= events.size()) events.resize(static_cast<std::size_t>(e.number) + 1);
      // A number stored twice reads into the same event, after the actions read before.
      auto& event = events[static_cast<std::size_t>(e.number)];
      if (!event) event = std::make_shared<CEvent>();
      for (const format::ActionRecord& a : e.event.actions) event->actions.push_back(ReadAction(rt, a, show));
    }
  }
  return object;
}

// Room templates are built against the world's object table.
std::unique_ptr<CRoom> makeRoom(World& w, const format::GameFile& game, const format::RoomRecord& r) {
  auto room = std::make_unique<CRoom>(&w.objects);
  room->caption = r.caption;
  room->width = r.width;
  room->height = r.height;
  room->speed = r.speed;
  room->persistent = r.persistent;
  room->backgroundColor = r.backgroundColor;
  room->drawBackgroundColor = r.drawBackgroundColor;
  room->creationCode = r.creationCode;
  // Background layers beyond kRoomLayers are ignored, and so are views at 667.
  for (std::size_t i = 0; i < r.backgrounds.size() && i < kRoomLayers; ++i) {
    const auto& b = r.backgrounds[i];
    CBack& layer = room->backgrounds[i];
    layer = CBack{.visible = b.visible, .foreground = b.foreground, .index = b.backgroundIndex, .x = double(b.x),
                  .y = double(b.y), .htiled = b.tileHorizontally, .vtiled = b.tileVertically,
                  .hspeed = double(b.hspeed), .vspeed = double(b.vspeed)};
    const auto& backgrounds = game.backgrounds.slots;
    // A stretched background is scaled so its image fills the room. Example: a 640-wide room with
    // a 320-wide image gives xscale 2. A zero-size image, a bad index or a missing background
    // leaves the scale unchanged.
    if (b.stretch && b.backgroundIndex >= 0 && static_cast<std::size_t>(b.backgroundIndex) < backgrounds.size() &&
        backgrounds[static_cast<std::size_t>(b.backgroundIndex)].record) {
      const auto& image = backgrounds[static_cast<std::size_t>(b.backgroundIndex)].record->image;
      if (image.width > 0) layer.xscale = double(r.width) / image.width;
      if (image.height > 0) layer.yscale = double(r.height) / image.height;
    }
  }
  room->viewsEnabled = r.viewsEnabled;
  for (std::size_t i = 0; i < r.views.size() && i < kRoomLayers; ++i) {
    const auto& v = r.views[i];
    // Every view starts with angle 0.
    room->views[i] = CView{v.visible, v.xview, v.yview, v.wview, v.hview, v.xport, v.yport, v.wport, v.hport,
                           0.0,       v.hborder, v.vborder, v.hspeed, v.vspeed, v.object};
  }
  for (const auto& i : r.instances) {
    // Instances keep the ids stored in the game file, and their creation code is kept on the
    // instance.
    auto instance = std::make_unique<CInstance>(CInstance::Create(w, i.id, i.objectIndex, i.x, i.y));
    instance->creationCode = i.creationCode;
    room->instances.add(std::move(instance));
  }
  for (const auto& t : r.tiles)
    room->tiles.push_back(Tile{.x = double(t.x), .y = double(t.y), .background = t.backgroundIndex, .left = t.left,
                               .top = t.top, .width = t.width, .height = t.height, .depth = double(t.depth),
                               .id = t.id});
  return room;
}

}  // namespace

void LoadWorld(Runtime& rt, const format::GameFile& game, const ShowMessage& show) {
  World& w = world(rt);
  w.objects.clear();
  for (std::size_t i = 0; i < game.objects.slots.size(); ++i) {
    const auto& slot = game.objects.slots[i];
    w.objects.set(static_cast<std::int32_t>(i), slot.record ? slot.name : std::string(),
                  slot.record ? makeObject(rt, *slot.record, show) : nullptr);
  }
  w.libraryInitCode = game.libraryInitCode;
  // The room table is rebuilt by assignment so it refers to the object table filled just above.
  w.rooms = RoomTable(&w.objects);
  for (std::size_t i = 0; i < game.rooms.slots.size(); ++i) {
    const auto& slot = game.rooms.slots[i];
    w.rooms.set(static_cast<std::int32_t>(i), slot.record ? slot.name : std::string(),
                slot.record ? makeRoom(w, game, *slot.record) : nullptr);
  }
  w.rooms.order = game.roomOrder;
  w.lastTileId = game.lastTileId;
  w.gameId = game.gameId;
  w.debugMode = game.debugMode;
  // The runtime's instance id counter continues from the value stored in the game file.
  rt.lastInstanceId = game.lastInstanceId;
}

// Event numbers with no event are skipped. The error context is not restored afterwards.
bool PrepareObjects(Runtime& rt) {
  World& w = world(rt);
  script::ErrorContext& context = rt.errorContext;
  for (std::int32_t index = 0; index < w.objects.count(); ++index) {
    CObject* object = w.objects.get(index);
    if (!object) continue;
    context.objectIndex = index;
    for (std::int32_t type = 0; type < kEventTypeCount; ++type) {
      context.eventType = type;
      auto& events = object->events[static_cast<std::size_t>(type)];
      for (std::size_t number = 0; number < events.size(); ++number) {
        if (!events[number]) continue;
        context.eventNumber = static_cast<std::int32_t>(number);
        auto& actions = events[number]->actions;
        for (std::size_t a = 0; a < actions.size(); ++a) {
          context.actionIndex = static_cast<std::int32_t>(a);
          if (!PrepareAction(rt, actions[a])) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace tessaly::world
