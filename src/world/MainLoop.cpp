#include "world/MainLoop.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "graphics/Device.h"
#include "graphics/PngWriter.h"
#include "platform/Clock.h"
#include "script/Interpreter.h"
#include "script/Runtime.h"
#include "sound/SoundSystem.h"

namespace tessaly::world {

namespace {
constexpr int kEscapeKey = 27;
}

MainLoop::MainLoop(Runtime& rt, const format::GameFile& game, platform::Window& window, graphics::Device& device,
                   RunControl control)
    : rt_(rt),
      game_(game), window_(window), device_(device), control_(std::move(control)) {}

void MainLoop::closeRequested() {
  if (game_.settings.closeAsEscape) ended_ = true;
}

void MainLoop::keyChanged(int virtualKey, bool down) {
  if (down && virtualKey == kEscapeKey && game_.settings.escapeEnds) ended_ = true;
}

void MainLoop::enterRoom(std::int32_t index) {
  const auto& slots = game_.rooms.slots;
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size() || !slots[index].record)
    throw std::runtime_error("the room order names room " + std::to_string(index) + ", which does not exist");
  room_ = &*slots[index].record;
  window_.setClientSize(room_->width, room_->height);
  window_.setCaption(room_->caption);
  device_.setRegion(room_->width, room_->height);
  runRoomCreationCode(index);
}

void MainLoop::runRoomCreationCode(std::int32_t index) {
  if (room_->creationCode.empty()) return;
  const std::string& name = game_.rooms.slots[static_cast<std::size_t>(index)].name;
  script::CCode code(room_->creationCode, false);
  if (!code.Compile(rt_)) {
    script::ShowError(rt_, "COMPILATION ERROR in creation code of room " + name + "\r" + rt_.errors.lastError, false);
    return;
  }
  CInstance temporary(0, 0, 0, 0);  // outside the room, gone afterwards
  script::RValue result;
  if (!script::EvaluateCode(rt_, &temporary, &temporary, code, result))
    script::ShowError(rt_, "EXECUTION ERROR in creation code of room " + name + "\r" + rt_.errors.lastError, false);
}

bool MainLoop::gameEnded() const {
  return ended_ || rt_.nextRoomCode == kNextRoomEnd || rt_.nextRoomCode == kNextRoomAbort;
}

void MainLoop::drawRoom() {
  if (room_->drawBackgroundColor) device_.clear(static_cast<std::uint32_t>(room_->backgroundColor));
}

void MainLoop::takeScreenshots() {
  for (const ScreenshotAt& shot : control_.screenshots) {
    if (shot.step != step_) continue;
    if (!graphics::savePng(shot.file, device_.regionWidth(), device_.regionHeight(), device_.readRegion()))
      std::cerr << "tessaly: cannot write the screenshot " << shot.file << "\n";
  }
}

bool MainLoop::run() {
  if (game_.roomOrder.empty()) throw std::runtime_error("the room order is empty");
  enterRoom(game_.roomOrder.front());
  if (!control_.headless) window_.show();
  while (!gameEnded() && !(control_.stepLimit && step_ >= *control_.stepLimit)) {
    const std::int64_t frameStart = platform::nowMicroseconds();
    window_.processMessages(*this);
    if (gameEnded()) break;
    ++step_;
    drawRoom();
    takeScreenshots();  // the back buffer holds the frame this step presents
    sound::advanceStep(rt_, room_->speed);  // sound: the file output's share of this step
    window_.swapBuffers();
    if (!control_.headless) {
      const std::int64_t frame = 1000000 / std::max(1, room_->speed);
      platform::sleepMicroseconds(frameStart + frame - platform::nowMicroseconds());
    }
  }
  return rt_.nextRoomCode != kNextRoomAbort;
}

}  // namespace tessaly::world
