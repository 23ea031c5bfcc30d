#pragma once
// The world harness with the motion subsystem and the general functions installed: sprites with
// precise masks and paths as records, instances placed by room records, code run as the game runs it.
#include <string>

#include "runtime/Subsystems.h"
#include "Pictures.h"
#include "functions/Functions.h"
#include "motion/MotionState.h"
#include "motion/SpriteTable.h"
#include "world/Actions.h"
#include "world/EventDispatch.h"
#include "world/WorldHarness.h"

namespace tessaly::motion::testing {

struct MotionHarness : world::testing::Harness {
  MotionHarness() {
    runtime::install(rt, {"general", "motion"});
  }

  // A sprite of one image with a precise mask and the automatic box.
  std::int32_t sprite(const std::string& name, const Image& image, std::int32_t xoffset = 0,
                      std::int32_t yoffset = 0) {
    format::SpriteRecord r;
    r.xoffset = xoffset;
    r.yoffset = yoffset;
    r.images = {image};
    r.masks.push_back(maskToRecord(buildMask(image, {})));
    game.sprites.slots.push_back({name, r});
    return static_cast<std::int32_t>(game.sprites.slots.size() - 1);
  }

  // An object whose instances show `sprite`.
  std::int32_t object(const std::string& name, std::int32_t sprite, bool solid = false,
                      std::int32_t parent = -1) {
    const std::int32_t o = Harness::object(name, parent);
    objectRecord(o).spriteIndex = sprite;
    objectRecord(o).solid = solid;
    return o;
  }

  std::int32_t path(const std::string& name, format::PathRecord record) {
    game.paths.slots.push_back({name, std::move(record)});
    return static_cast<std::int32_t>(game.paths.slots.size() - 1);
  }

  // Loads the sprites and paths (before the rooms, whose instances take their boxes from the
  // sprites) with the rest of the game and enters the first room.
  void play() {
    sprites(rt).load(game.sprites);
    loadPaths(rt, game.paths);
    if (!load()) throw std::runtime_error("the test game does not prepare");
    world::world(rt).gameRunning = true;
    world::StartGame(rt);
  }

  world::CInstance& instance(std::int32_t id) { return *rt.instances.find(id); }

  // Runs `function` as a drag-and-drop question of instance `id`, relative or not: 1 when it
  // answered yes (actions that are no questions answer no).
  double act(std::int32_t id, const std::string& function, std::vector<std::string> arguments,
             bool relative = false) {
    auto record = world::testing::question(function, std::move(arguments));
    record.mayBeRelative = true;
    record.relative = relative;
    world::CEvent event;
    event.actions = {world::ReadAction(rt, record, [](std::string_view) {}),
                     world::CodeAction("trace('yes');")};
    for (world::CAction& action : event.actions)
      if (!world::PrepareAction(rt, action)) throw std::runtime_error("the action does not prepare");
    world::CInstance* self = rt.instances.find(id);
    world::RunActions(rt, self, self, event);
    if (traced.empty() || traced.back() != "yes") return 0;
    traced.pop_back();
    return 1;
  }
};

}  // namespace tessaly::motion::testing
