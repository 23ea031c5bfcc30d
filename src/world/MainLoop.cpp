/*
 * Drives the game: a loop runs one step, waits out the rest of the room's period, presents the
 * frame and handles room changes, while the same object serves as the window's event sink and as
 * the world's display. The constructor wires input through an optional replay, which stands in for
 * the joysticks, and an optional recorder, which becomes events_ and takes over as the joysticks.
 * run starts the game once and loops until it ends or is paused; pause, stepOnce and stop let a
 * debugger drive single steps. iterations_ counts executed steps and keys the replay, the recorder
 * and the scripted screenshots.
 */
#include "world/MainLoop.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "graphics/Graphics.h"
#include "graphics/MouseMapping.h"
#include "graphics/PngWriter.h"
#include "graphics/ScreenRead.h"
#include "platform/Clock.h"
#include "runtime/Runtime.h"
#include "sound/SoundSystem.h"
#include "world/EventDispatch.h"
#include "world/RoomDraw.h"
#include "world/RoomFlow.h"
#include "world/SavedGame.h"
#include "world/Step.h"

namespace tessaly::world {

namespace {

constexpr int kEscapeKey = 27;
constexpr int kF4Key = 115;
constexpr int kF5Key = 116;
constexpr int kF6Key = 117;
constexpr int kF9Key = 120;
constexpr std::int64_t kSecond = 1000000;

}  // namespace

MainLoop::MainLoop(Runtime& rt, platform::Window& window, RunControl control)
    : rt_(rt), world_(world(rt)), display_(graphics::graphics(rt).display), window_(window), control_(std::move(control)) {
  // The world reaches drawing, captions and waiting through this object; the destructor clears it
  // so the world is not left pointing at a destroyed loop.
  world_.display = this;
  if (control_.replay) {
    replay_.emplace(std::move(*control_.replay));
    world_.joysticks = &*replay_;
  }
  if (!control_.recordFile.empty()) {
    // Built after the replay is installed, so the recorder is handed whatever joysticks are
    // current, the replay's when one was set up.
    recorder_ = std::make_unique<InputRecorder>(control_.recordFile, static_cast<platform::WindowEvents&>(*this),
                                               world_.joysticks, iterations_);
    events_ = recorder_.get();
    world_.joysticks = recorder_.get();
  }
  // Each present then first writes the back buffer into the frames directory.
  if (!control_.framesDir.empty()) display_.beforePresent = [this] { writeFrame(); };
}

MainLoop::~MainLoop() {
  world_.display = nullptr;
  display_.beforePresent = nullptr;
}

// The close button either acts as Escape (whose function key may then end the game) or is an
// event of every instance.
void MainLoop::closeRequested() {
  if (!rt_.settings.closeAsEscape) return PerformEventAll(rt_, ev_other, ev_close_button);
  world_.input.escapeHeld();
}

void MainLoop::keyChanged(int virtualKey, bool down) {
  if (down)
    world_.input.keyDown(virtualKey);
  else
    world_.input.keyUp(virtualKey);
}

void MainLoop::character(std::uint8_t ch) { world_.input.character(ch); }

void MainLoop::mouseMoved(int x, int y) {
  world_.input.windowMouseX = x;
  world_.input.windowMouseY = y;
}

void MainLoop::mouseButtonChanged(int button, bool down) {
  if (down)
    world_.input.buttonDown(button);
  else
    world_.input.buttonUp(button);
}

// Repeated notches before the flag is cleared only set the same flag again.
void MainLoop::mouseWheel(bool up) { (up ? world_.input.wheelUp : world_.input.wheelDown) = true; }

// The window's messages and the network, then what a replay recorded for the step about to run.
void MainLoop::processMessages() {
  // Through events_, so that when recording, the recorder receives the messages.
  window_.processMessages(*events_);
  if (world_.network) world_.network->service(rt_);
  // iterations_ + 1 is the step about to run, numbered from 1 like ScreenshotAt.
  if (replay_) replay_->deliver(iterations_ + 1, *events_);
}

// From the position the window's messages (or a replay) left, so that replays map the same way.
void MainLoop::readMouse(InputState& input) {
  const graphics::Graphics& g = graphics::graphics(rt_);
  const graphics::RegionGeometry geometry = g.display.geometry();
  // Window coordinates become screen coordinates by adding the client origin, then map back
  // through the region and the visible views.
  const platform::ScreenPoint screen{geometry.client.x + input.windowMouseX, geometry.client.y + input.windowMouseY};
  const graphics::Point room = graphics::regionToRoomThroughViews(g.viewPorts, graphics::screenToRegion(geometry, screen));
  input.mouseX = room.x;
  input.mouseY = room.y;
}

void MainLoop::resized() { display_.resized(); }
void MainLoop::exposed() { display_.paint(); }

void MainLoop::setRegion(int width, int height) { display_.setRoomRegion(width, height); }
void MainLoop::showWindow() { display_.setVisible(true); }

void MainLoop::setCaption(const std::string& caption) {
  // Only on a real change, since DrawRoom updates the caption every frame.
  if (caption != window_.caption()) window_.setCaption(caption);
}

void MainLoop::redraw() { DrawRoom(rt_); }

void MainLoop::present() { display_.present(); }

// Sleeps for all but the last millisecond in short slices, processing the window's messages
// between them, then polls the clock: precise without busy-waiting the whole frame.
void MainLoop::wait(std::int64_t microseconds) {
  // Headless runs do not wait, so their steps run back to back.
  if (control_.headless || microseconds <= 0) return;
  const std::int64_t end = platform::nowMicroseconds() + microseconds;
  for (;;) {
    processMessages();
    const std::int64_t remaining = end - platform::nowMicroseconds();
    if (remaining <= 0) return;
    // Example: with 4500 µs left it sleeps 3500, with 9000 left it sleeps 5000, and with 1500 left
    // it does not sleep but keeps polling, processing messages, until the end.
    if (remaining >= 2000) platform::sleepMicroseconds(std::min<std::int64_t>(remaining - 1000, 5000));
  }
}

void MainLoop::functionKeys() {
  InputState& input = world_.input;
  const format::GameSettings& settings = rt_.settings;
  // Only the key last pressed is checked, so at most one function runs per step.
  if (input.keyboardLastKey == kEscapeKey && settings.escapeEnds) {
    rt_.nextRoomCode = kNextRoomEnd;
  } else if (input.keyboardLastKey == kF4Key && settings.f4FullScreen) {
    display_.setFullScreen(!display_.fullScreen());
  } else if (input.keyboardLastKey == kF5Key && settings.f5SaveF6Load) {
    SaveGame(rt_, QuickSaveName(rt_), SaveCaller::Key);
  } else if (input.keyboardLastKey == kF6Key && settings.f5SaveF6Load) {
    LoadGame(rt_, QuickSaveName(rt_));
  } else if (input.keyboardLastKey == kF9Key && settings.f9Screenshot) {
    saveScreenshot();
  } else {
    // An unhandled key is left as it is.
    return;
  }
  // Cleared so that the same press does not act again in the next step.
  input.keyboardLastKey = 0;
}

bool MainLoop::saveRegion(const std::string& file) const {
  const graphics::Graphics& g = graphics::graphics(rt_);
  // The whole region from its top-left corner.
  const format::ImageRecord image = graphics::readScreenPart(g, 0, 0, g.regionWidth(), g.regionHeight());
  return graphics::savePng(file, image.width, image.height, image.pixels);
}

void MainLoop::saveScreenshot() {
  // Starts at screenshot100.png and takes the first name not on disk, so earlier shots are not
  // overwritten.
  for (int n = 100;; ++n) {
    const std::string file = "screenshot" + std::to_string(n) + ".png";
    if (std::filesystem::exists(file)) continue;
    saveRegion(file);
    return;
  }
}

void MainLoop::takeScreenshots() {
  for (const ScreenshotAt& shot : control_.screenshots) {
    // Compared after the loop has incremented iterations_, so step 1 is the first step.
    if (shot.step != iterations_) continue;
    if (!saveRegion(shot.file))
      std::cerr << "tessaly: cannot write the screenshot " << shot.file << "\n";
  }
}

void MainLoop::writeFrame() {
  char name[32];
  // Six digits with zero padding, numbered from 000001 in the order the frames are presented.
  std::snprintf(name, sizeof name, "%06lld.png", static_cast<long long>(++framesWritten_));
  const std::string file = (std::filesystem::path(control_.framesDir) / name).string();
  if (!saveRegion(file)) std::cerr << "tessaly: cannot write the frame " << file << "\n";
}

void MainLoop::iterate() {
  // A freeze skips the step without clearing input; the loop still counts the iteration and waits.
  if (rt_.settings.freezeWhenInactive && !window_.active()) return;
  functionKeys();
  // Keys let go while another window had the keyboard would otherwise stay held.
  if (!window_.active()) world_.input.clear();
  Step(rt_);
  sound::advanceStep(rt_, world_.room ? world_.room->speed : 30);  // the file output's share of this step
}

void MainLoop::loop() {
  // When handling a pending room change reports true, no step runs.
  if (HandleNextRoomCode(rt_)) return;
  std::int64_t target = platform::nowMicroseconds();
  std::int64_t secondStart = target;
  std::int32_t frames = 0;
  world_.fps = 0;
  processMessages();
  while (world_.gameRunning && !world_.paused) {
    try {
      iterate();
      ++iterations_;
      const std::int64_t t = platform::nowMicroseconds();
      if (t < target) target = t;  // the clock went back
      // Speeds below 1 are raised to 1, which keeps the division on the next line away from zero.
      if (world_.room && world_.room->speed < 1) world_.room->speed = 1;
      const std::int64_t period = kSecond / (world_.room ? world_.room->speed : 30);
      // target is when this step was due, so time spent late shrinks the delay. At speed 30 the
      // period is 33333 µs: a step ending 10000 µs after target waits 23333, and one 40000 late
      // waits 0, after which target restarts from now and the lost time is not made up.
      const std::int64_t delay = std::clamp<std::int64_t>(period - (t - target), 0, kSecond);
      wait(delay);
      target = t + delay;
      if (target < secondStart) secondStart = target;
      // A new whole second of the target clock has begun, so the frames counted in the previous
      // one become fps.
      if (target / kSecond > secondStart / kSecond) {
        world_.fps = frames;
        frames = 0;
        secondStart = target;
      }
      ++frames;
      takeScreenshots();  // the back buffer holds the frame this step presents
      // No present while a room change is pending, nor when the game turned automatic drawing off.
      if (rt_.nextRoomCode == kNextRoomNone && display_.automaticDraw) present();
      // While a room change is pending the limit waits, so the change is handled first and the
      // game ends in a later iteration.
      if (control_.stepLimit && iterations_ >= *control_.stepLimit && rt_.nextRoomCode == kNextRoomNone)
        EndGame(rt_);
      if (HandleNextRoomCode(rt_)) return;
      processMessages();
    } catch (const std::exception& e) {
      // A room that cannot be entered ends the game; anything else only ends this iteration.
      if (!world_.room) throw;
      std::cerr << "tessaly: " << e.what() << "\n";
    }
  }
}

bool MainLoop::run() {
  // StartGame runs only on the first run; after a pause, run resumes the loop.
  if (!world_.gameRunning) {
    world_.gameRunning = true;
    StartGame(rt_);
  }
  world_.gameRunning = true;
  world_.paused = false;
  loop();
  // gameRunning is false only when the game ended rather than paused, so it is finished here.
  if (!world_.gameRunning) FinishGame(rt_);
  return !rt_.errors.aborting;
}

void MainLoop::pause() { world_.paused = true; }

void MainLoop::stepOnce() {
  // Only while paused: one step with the same present and room-change handling as the loop, but
  // without waiting.
  if (!world_.gameRunning || !world_.paused) return;
  processMessages();
  iterate();
  ++iterations_;
  if (rt_.nextRoomCode == kNextRoomNone && display_.automaticDraw) present();
  HandleNextRoomCode(rt_);
  processMessages();
}

void MainLoop::stop() {
  // A paused game is finished here; a running one is finished by run once its loop sees
  // gameRunning false.
  if (world_.paused) FinishGame(rt_);
  world_.gameRunning = false;
  world_.paused = false;
}

}  // namespace tessaly::world
