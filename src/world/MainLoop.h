#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/GameFile.h"
#include "platform/Window.h"

namespace tessaly {
class Runtime;
namespace graphics {
class Device;
}
}  // namespace tessaly

namespace tessaly::world {

struct ScreenshotAt {
  std::int64_t step = 0;  // counting from 1
  std::string file;
};

// How this run of the game is driven from outside (the command line's run options).
struct RunControl {
  bool headless = false;                  // no waiting between steps
  std::optional<std::int64_t> stepLimit;  // end after this many iterations of the loop
  std::vector<ScreenshotAt> screenshots;
};

// The game's main loop: one iteration per step at the room's speed, with microsecond timing.
// For now the first room's creation code runs at the start, and a step processes the window's
// messages, handles the keys that end the game and draws the room's background colour; the game
// world fills in the phases between.
class MainLoop final : private platform::WindowEvents {
 public:
  MainLoop(Runtime& rt, const format::GameFile& game, platform::Window& window, graphics::Device& device,
           RunControl control);
  // Runs until the game ends; false when a fatal error ended it. Throws std::runtime_error when
  // the game cannot start.
  bool run();
  std::int64_t stepsRun() const { return step_; }

 private:
  void closeRequested() override;
  void keyChanged(int virtualKey, bool down) override;
  void enterRoom(std::int32_t index);
  void runRoomCreationCode(std::int32_t index);
  bool gameEnded() const;
  void drawRoom();
  void takeScreenshots();

  Runtime& rt_;
  const format::GameFile& game_;
  platform::Window& window_;
  graphics::Device& device_;
  RunControl control_;
  const format::RoomRecord* room_ = nullptr;
  std::int64_t step_ = 0;
  bool ended_ = false;
};

}  // namespace tessaly::world
