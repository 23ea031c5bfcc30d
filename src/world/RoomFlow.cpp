/*
 * Moves the game from room to room. Script requests only store a room index or a special code in
 * rt.nextRoomCode, and HandleNextRoomCode acts on that code between steps: it leaves the current
 * room and enters the next, or it restarts, loads or ends the game. Entering a room swaps the
 * instance list stored in the room's running copy into rt.instances and re-adds the persistent
 * instances carried over from the last room. On a fresh entry it also runs creation code and
 * create events. Leaving runs the room end events, moves live persistent instances into w.carried
 * and swaps the lists back. w.running keeps one running copy per room index, copied from the
 * template on a fresh entry and dropped on leaving unless the room is persistent.
 */
#include "world/RoomFlow.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "graphics/Graphics.h"
#include "platform/Clock.h"
#include "script/ErrorReport.h"
#include "script/Interpreter.h"
#include "runtime/Runtime.h"
#include "world/EventDispatch.h"
#include "world/Instances.h"
#include "world/SavedGame.h"
#include "world/World.h"

namespace tessaly::world {

namespace {

// Shows the message as a fatal error and sets the abort code, which HandleNextRoomCode turns into
// the end of the game.
void fatal(Runtime& rt, const std::string& message) {
  script::ShowError(rt, message, true);
  rt.nextRoomCode = kNextRoomAbort;
}

// Compiles and runs a piece of creation code with (self, self); failures are non-fatal and carry
// `what` ("creation code of room x").
void runCreationCode(Runtime& rt, const std::string& text, CInstance& self, const std::string& what) {
  script::CCode code(text, false);
  // A compile failure skips execution; both kinds of failure append rt.errors.lastError after a
  // "\r" and do not abort the game.
  if (!code.Compile(rt)) {
    script::ShowError(rt, "COMPILATION ERROR in " + what + "\r" + rt.errors.lastError, false);
    return;
  }
  script::RValue result;
  if (!script::ExecuteCode(rt, &self, &self, code, result))
    script::ShowError(rt, "EXECUTION ERROR in " + what + "\r" + rt.errors.lastError, false);
}

// For each carried instance, every live instance with the same id is marked destroyed first, so an
// instance that a persistent room still stores is not duplicated; then a new instance is added at
// the carried position and takes over the carried state through CopyFrom.
void reinsertCarried(Runtime& rt) {
  World& w = world(rt);
  for (auto& carried : w.carried) {
    for (std::size_t i = 0; i < rt.instances.count(); ++i)
      if (rt.instances.at(i).id == carried->id) rt.instances.at(i).destroyed = true;
    AddInstance(rt, carried->object_index, carried->x, carried->y).CopyFrom(*carried);
  }
}

}  // namespace

// The code is stored even for a room that does not exist; fatal then overwrites it with the abort
// code.
void GotoRoom(Runtime& rt, std::int32_t index) {
  rt.nextRoomCode = index;
  if (!world(rt).rooms.exists(index)) fatal(rt, "Unexisting room number: " + std::to_string(index));
}

void GotoPrevious(Runtime& rt) {
  const World& w = world(rt);
  // The order is checked before previous() is used, because previous() of a room not in the order
  // falls back to a neighbour of the last entry instead of failing.
  if (w.roomIndex == w.rooms.first()) return fatal(rt, "Moving to previous room before the first room.");
  GotoRoom(rt, w.rooms.previous(w.roomIndex));
}

void GotoNext(Runtime& rt) {
  const World& w = world(rt);
  if (w.roomIndex == w.rooms.last()) return fatal(rt, "Moving to next room after the last room.");
  GotoRoom(rt, w.rooms.next(w.roomIndex));
}

// Restarting is an ordinary change to the same index; a non-persistent room's running copy is
// dropped on leaving, so it comes back from its template.
void RestartRoom(Runtime& rt) { GotoRoom(rt, world(rt).roomIndex); }
void EndGame(Runtime& rt) { rt.nextRoomCode = kNextRoomEnd; }
void RestartGame(Runtime& rt) { rt.nextRoomCode = kNextRoomRestart; }

void EnterRoom(Runtime& rt, std::int32_t index, bool first) {
  World& w = world(rt);
  const CRoom* tmpl = w.rooms.get(index);
  // An index without a template throws instead of reporting through the script error path.
  if (!tmpl) throw std::runtime_error("the game enters room " + std::to_string(index) + ", which does not exist");
  // Clears the pending code, so only requests made by events during this entry reach the main
  // loop.
  rt.nextRoomCode = kNextRoomNone;
  if (rt.clearInput) rt.clearInput(rt);
  // running is grown on demand because room_add can create indices beyond the size StartGame gave
  // it.
  if (static_cast<std::size_t>(index) >= w.running.size()) w.running.resize(static_cast<std::size_t>(index) + 1);
  auto& slot = w.running[static_cast<std::size_t>(index)];
  // Fresh means no running copy exists: a first visit, or a non-persistent room. Only then do
  // creation code, create events and room creation code run.
  const bool fresh = !slot;
  if (fresh) slot = std::make_unique<CRoom>(*tmpl);
  w.roomIndex = index;
  w.room = slot.get();
  graphics::graphics(rt).roomSize = {static_cast<double>(w.room->width), static_cast<double>(w.room->height)};
  // The room's stored instances become the live list while the room holds the list that was live;
  // LeaveRoom swaps them back.
  std::swap(rt.instances, w.room->instances);
  ShowRoomRegion(rt);
  if (first && w.display) w.display->showWindow();

  // Carried instances are appended after this count, so the creation loop below, bounded by `own`,
  // never gives them a second create event.
  const std::size_t own = rt.instances.count();
  reinsertCarried(rt);
  w.carried.clear();
  if (fresh) {
    const std::string roomName = w.rooms.name(index);
    for (std::size_t i = 0; i < own && i < rt.instances.count(); ++i) {
      CInstance& inst = rt.instances.at(i);
      if (inst.destroyed) continue;
      if (!inst.creationCode.empty())
        runCreationCode(rt, inst.creationCode, inst,
                        "creation code for instance " + std::to_string(inst.id) + " in room " + roomName);
      PerformEvent(rt, &inst, &inst, ev_create, 0);
    }
  }
  // Game start runs after the first room's create events and before its room creation code.
  if (first) PerformEventAll(rt, ev_other, ev_game_start);
  if (fresh && !w.room->creationCode.empty()) {
    CInstance temporary = CInstance::Create(w, 0, 0, 0, 0);  // outside the room, gone afterwards
    runCreationCode(rt, w.room->creationCode, temporary, "creation code of room " + w.rooms.name(index));
  }
  PerformEventAll(rt, ev_other, ev_room_start);
  // The first frame is drawn and shown at once unless an event has already requested another room.
  // The transition kind is reset so that the next change has no transition unless a script sets
  // one.
  if (rt.nextRoomCode == kNextRoomNone && graphics::graphics(rt).display.automaticDraw && w.display) {
    w.display->redraw();
    w.display->present();
    w.transitionKind = 0;
  }
}

// Does nothing when no room is current, so FinishGame after a failed start is harmless.
void LeaveRoom(Runtime& rt, bool gameEnding) {
  World& w = world(rt);
  if (!w.room) return;
  // Destroyed instances are removed first, so they get no room end event.
  rt.instances.removeDestroyed();
  // The pending code is put aside while the end events run, so they run as if no change were
  // pending. A change requested by those events is overwritten when the code is restored.
  const std::int32_t code = rt.nextRoomCode;
  rt.nextRoomCode = kNextRoomNone;
  PerformEventAll(rt, ev_other, ev_room_end);
  if (gameEnding) PerformEventAll(rt, ev_other, ev_game_end);
  rt.nextRoomCode = code;

  w.carried.clear();
  for (std::size_t i = 0; i < rt.instances.count(); ++i) {
    CInstance& inst = rt.instances.at(i);
    if (inst.destroyed || !inst.persistent) continue;
    // The carried copy keeps the id, and the original is marked destroyed in the list that goes
    // back into the room; reinsertCarried relies on the shared id.
    auto carried = std::make_unique<CInstance>(CInstance::Create(w, inst.id, inst.object_index, inst.x, inst.y));
    carried->CopyFrom(inst);
    w.carried.push_back(std::move(carried));
    inst.destroyed = true;
  }
  std::swap(rt.instances, w.room->instances);
  // Dropping the running copy makes the next entry fresh, rebuilt from the template.
  if (!w.room->persistent) w.running[static_cast<std::size_t>(w.roomIndex)].reset();
  w.room = nullptr;
}

void RunLibraryInitCode(Runtime& rt) {
  World& w = world(rt);
  for (const std::string& text : w.libraryInitCode) {
    if (text.empty()) continue;
    script::CCode code(text, false);
    if (!code.Compile(rt)) {
      // Compile errors here are fatal (unlike room creation code), yet the loop still goes on to
      // the next piece; execution errors show only the error text.
      script::ShowError(rt, "COMPILATION ERROR in library initialization code\r" + rt.errors.lastError, true);
      continue;
    }
    CInstance temporary = CInstance::Create(w, 0, 0, 0, 0);
    script::RValue result;
    if (!script::ExecuteCode(rt, &temporary, &temporary, code, result))
      script::ShowError(rt, rt.errors.lastError, false);
  }
}

void StartGame(Runtime& rt) {
  World& w = world(rt);
  w.rebuildLists();
  rt.globals.ResetGlobals();
  w.score = 0;
  // -1 lives is the starting value for every new game, including restarts.
  w.lives = -1;
  w.cursorSprite = -1;
  w.stepCounter = 0;
  w.transitionKind = 0;
  // A fixed seed, when set, makes runs repeatable; otherwise the clock's microseconds, truncated
  // to 32 bits, seed the generator.
  rt.random.setSeed(w.fixedSeed ? *w.fixedSeed : static_cast<std::uint32_t>(platform::nowMicroseconds()));
  RunLibraryInitCode(rt);
  if (rt.nextRoomCode == kNextRoomAbort) return;  // entering the room would clear the code
  graphics::graphics(rt).display.applyCursorShown();
  // Every slot starts empty, so each room's first entry in this game is fresh.
  w.running.clear();
  w.running.resize(static_cast<std::size_t>(w.rooms.count()));
  w.carried.clear();
  EnterRoom(rt, w.rooms.first(), true);
}

bool HandleNextRoomCode(Runtime& rt) {
  const std::int32_t code = rt.nextRoomCode;
  switch (code) {
    case kNextRoomNone: return false;
    case kNextRoomEnd:
    // An ordinary end and a fatal abort both stop the game; the caller sees true.
    case kNextRoomAbort: world(rt).gameRunning = false; return true;
    case kNextRoomRestart:
      // Restart leaves the room with game end events, drops all running rooms and instances, then
      // starts again in the first room.
      FinishGame(rt);
      StartGame(rt);
      return false;
    case kNextRoomLoad:
      // The code is cleared before loading, so only what the load itself sets is seen later.
      rt.nextRoomCode = kNextRoomNone;
      if (rt.clearInput) rt.clearInput(rt);
      LoadGame(rt, world(rt).pendingLoadFile);
      return false;
    default:
      // Any other value is a room index set by GotoRoom. EnterRoom throws if that room no longer
      // has a template.
      LeaveRoom(rt, false);
      // A fatal error in a room end event must not be lost to the room start clearing the code.
      if (rt.errors.aborting) {
        world(rt).gameRunning = false;
        return true;
      }
      EnterRoom(rt, code, false);
      return false;
  }
}

// Leaves the room with game end events, then drops every running copy, persistent rooms included,
// and the live instances.
void FinishGame(Runtime& rt) {
  World& w = world(rt);
  LeaveRoom(rt, true);
  w.running.clear();
  rt.instances.clear();
}

void ShowRoomRegion(Runtime& rt) {
  World& w = world(rt);
  if (!w.room || !w.display) return;
  const CRoom& room = *w.room;
  std::int64_t width = room.width;
  std::int64_t height = room.height;
  if (room.viewsEnabled) {
    // Starts at 8, so with views on but none visible the region is 8 by 8. Example: visible ports
    // at xport 0 with wport 640 and at xport 600 with wport 100 give a width of 700.
    width = height = 8;
    for (const CView& view : room.views) {
      if (!view.visible) continue;
      width = std::max<std::int64_t>(width, std::int64_t{view.xport} + view.wport);
      height = std::max<std::int64_t>(height, std::int64_t{view.yport} + view.hport);
    }
  }
  // Port sums are taken in 64 bits and then clamped to the largest int, so large script values
  // cannot overflow.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  w.display->setRegion(static_cast<int>(std::min(width, kLargest)), static_cast<int>(std::min(height, kLargest)));
}

}  // namespace tessaly::world
