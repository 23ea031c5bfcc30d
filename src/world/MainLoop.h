#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "world/InputRecording.h"
#include "world/World.h"

namespace tessaly {
class Runtime;
}
namespace tessaly::graphics {
class Display;
}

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
  std::optional<std::vector<InputEvent>> replay;  // --input: the recorded events, played per step
  std::string recordFile;                         // --record: where the events are written
  std::string framesDir;                          // --frames: every presented frame goes here
};

// The game's main loop: one step per frame at the room's speed with microsecond timing, the room
// changes between steps, the function keys, and the window's messages. The world draws and
// presents through the runtime's display, which must have the same window. The debug window drives
// it through pause, stepOnce and stop.
class MainLoop final : private platform::WindowEvents, private WorldDisplay {
 public:
  MainLoop(Runtime& rt, platform::Window& window, RunControl control);
  ~MainLoop() override;
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // Starts the game when it is not running, then runs steps until it ends or is paused; false
  // when a fatal error ended it. Throws std::runtime_error when the game cannot start.
  bool run();
  void pause();
  void stepOnce();
  void stop();
  std::int64_t iterations() const { return iterations_; }

 private:
  void closeRequested() override;
  void keyChanged(int virtualKey, bool down) override;
  void character(std::uint8_t ch) override;
  void mouseMoved(int x, int y) override;
  void mouseButtonChanged(int button, bool down) override;
  void mouseWheel(bool up) override;
  void resized() override;
  void exposed() override;
  void setRegion(int width, int height) override;
  void showWindow() override;
  void setCaption(const std::string& caption) override;
  void redraw() override;
  void present() override;
  void wait(std::int64_t microseconds) override;
  void processMessages() override;
  void readMouse(InputState& input) override;

  void loop();
  void iterate();
  void functionKeys();
  bool saveRegion(const std::string& file) const;
  void saveScreenshot();
  void takeScreenshots();
  void writeFrame();

  Runtime& rt_;
  World& world_;
  graphics::Display& display_;
  platform::Window& window_;
  RunControl control_;
  std::int64_t iterations_ = 0;
  std::int64_t framesWritten_ = 0;
  std::optional<InputReplay> replay_;
  std::unique_ptr<InputRecorder> recorder_;
  platform::WindowEvents* events_ = this;  // the recorder when recording
};

}  // namespace tessaly::world
