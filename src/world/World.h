#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/CTimeLine.h"
#include "world/CTrigger.h"
#include "world/EventLists.h"
#include "world/InputState.h"
#include "world/MotionPhases.h"
#include "world/ObjectTable.h"
#include "world/RoomTable.h"
#include "world/Shapes.h"
#include "world/StepService.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
namespace platform {
class Joysticks;
class Keyboard;
}  // namespace platform
}  // namespace tessaly

namespace tessaly::world {

class ParticleDrawing;
class ParticlePhases;

// What the world asks of the game window and its drawing while rooms change and steps run.
class WorldDisplay {
 public:
  virtual ~WorldDisplay() = default;
  virtual void setRegion(int width, int height) = 0;
  virtual void showWindow() = 0;
  virtual void setCaption(const std::string& caption) = 0;
  // Draws the current room into the back buffer.
  virtual void redraw() = 0;
  // Shows the back buffer and begins the next frame.
  virtual void present() = 0;
  // Waits while the window's messages keep being processed.
  virtual void wait(std::int64_t microseconds) = 0;
  // Processes the window's pending messages (input reaches the input state).
  virtual void processMessages() = 0;
  // The room position of the mouse through the views, from its window position.
  virtual void readMouse(InputState& input) = 0;
};

// All game-world state of a runtime: objects, rooms, the running room and the values around it.
// It is what the room's instances know of their objects and sprites.
class World : public script::InstanceContext, public runtime::SubsystemState {
 public:
  explicit World(Runtime& rt);

  Runtime& rt;
  ObjectTable objects;
  EventLists lists;
  TimeLineTable timeLines;
  std::vector<std::optional<CTrigger>> triggers;  // by trigger index; fixed for the whole game
  std::vector<std::string> libraryInitCode;
  RoomTable rooms;

  // Running copies by room index; the current one's instances live in the runtime's list.
  std::vector<std::unique_ptr<CRoom>> running;
  CRoom* room = nullptr;
  std::int32_t roomIndex = -1;
  std::vector<std::unique_ptr<CInstance>> carried;  // persistent instances between two rooms
  std::int32_t lastTileId = 10000000;

  std::int32_t transitionKind = 0;
  std::int32_t transitionSteps = 80;
  std::int32_t score = 0;
  std::int32_t lives = -1;
  double health = 100;
  bool showScore = true;
  bool showLives = false;
  bool showHealth = false;
  bool scoreDisplayChosen = false;  // set by the first assignment of show_score
  std::string captionScore = "Score: ";
  std::string captionLives = "Lives: ";
  std::string captionHealth = "Health: ";

  bool gameRunning = false;
  bool paused = false;
  std::int32_t fps = 0;
  std::int64_t stepCounter = 0;
  std::string pendingLoadFile;  // the saved game game_load asked for, loaded between steps

  InputState input;
  platform::Keyboard* keyboard = nullptr;    // none in tests without a window
  platform::Joysticks* joysticks = nullptr;  // none in tests without a window
  std::int32_t cursorSprite = -1;
  std::int32_t viewCurrent = 0;
  std::int32_t gameId = 0;
  bool debugMode = false;
  std::string tempDirectory;
  std::string programDirectory;  // the game's folder; empty: the executable's
  std::optional<std::uint32_t> fixedSeed;  // seeds every game start instead of the clock

  const Shapes* shapes = nullptr;    // none until the sprite subsystem provides them
  const MotionPhases* motionPhases = nullptr;  // none until the motion subsystem provides them
  WorldDisplay* display = nullptr;  // none in tests without a window
  ParticleDrawing* particles = nullptr;  // none until the particle systems are installed
  ParticlePhases* particlePhases = nullptr;  // likewise
  StepService* network = nullptr;        // none until the multiplayer subsystem is installed

  bool secureMode = false;

  // The mouse's room position for this step's mouse phase (unchanged without a window).
  void readMouse() {
    if (display) display->readMouse(input);
  }
  const SpriteInfo* sprite(std::int32_t index) const override { return shapes ? shapes->sprite(index) : nullptr; }
  const script::ObjectDefaults* objectDefaults(std::int32_t objectIndex) const override {
    return objects.get(objectIndex);
  }
  // Until the sprite subsystem provides the shapes, every box is the empty one.
  void updateBoundingBox(CInstance& instance) const override;
  // The current room, or an empty room while none is current (before the game starts, between
  // two rooms), so the room's built-in variables always have somewhere to go.
  CRoom& current() { return room ? *room : idleRoom_; }
  const CRoom& current() const { return room ? *room : idleRoom_; }
  std::string triggerName(std::int32_t index) const;
  std::int32_t triggerCount() const { return static_cast<std::int32_t>(triggers.size()); }
  // The event lists again, after objects or their events changed.
  void rebuildLists() { lists.build(objects, triggerCount()); }

 private:
  CRoom idleRoom_;
};

World& world(Runtime& rt);
const World& world(const Runtime& rt);
// Creates the world of a fresh runtime: its built-in variables and functions registered.
void installWorld(Runtime& rt);

}  // namespace tessaly::world
