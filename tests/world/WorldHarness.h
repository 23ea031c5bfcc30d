/*
 * Lets the world tests build a game from records, run it step by step and read back what its code
 * traced and which errors it reported. Tests first add objects, events and rooms to game. start
 * then loads and prepares everything in a fixed order and starts the game, step advances it as the
 * main loop does, and run executes extra code against it. The trace function reaches the harness
 * through a static pointer set in the constructor, so only one Harness may exist at a time.
 * RecordingErrorWindow keeps every error message, so tests can count and inspect them.
 */
#pragma once
// A runtime with the world installed and a game assembled from records in the test: objects with
// code or drag-and-drop events, rooms with instances. `trace(value)` records what code passes it.
#include <string>
#include <utility>
#include <vector>

#include "runtime/Subsystems.h"
#include "format/GameFile.h"
#include "script/CodeFunctions.h"
#include "script/Interpreter.h"
#include "script/Preparation.h"
#include "runtime/Runtime.h"
#include "world/RoomFlow.h"
#include "world/Step.h"
#include "world/TimeLines.h"
#include "world/Triggers.h"
#include "world/World.h"
#include "world/WorldLoading.h"

namespace tessaly::world::testing {

class RecordingErrorWindow : public script::ErrorWindow {
 public:
  // Stores every message so tests can count and inspect them. The second argument is not used.
  bool showError(std::string_view message, bool) override {
    messages.emplace_back(message);
    return true;  // Ignore
  }
  std::vector<std::string> messages;
};

// A code action has one argument, of kind 1, holding the code text.
inline format::ActionRecord codeAction(const std::string& code) {
  format::ActionRecord a;
  a.kind = act_code;
  a.executionType = exe_code;
  a.argumentCount = 1;
  a.argumentKinds = {1};
  a.argumentTexts = {code};
  return a;
}

// A function action; arguments are expressions (kind 0) unless given as literal strings.
inline format::ActionRecord functionAction(const std::string& function, std::vector<std::string> arguments = {}) {
  format::ActionRecord a;
  a.executionType = exe_function;
  a.functionName = function;
  a.argumentCount = static_cast<std::int32_t>(arguments.size());
  // Every argument gets kind 0, an expression.
  a.argumentKinds.assign(arguments.size(), 0);
  a.argumentTexts = std::move(arguments);
  return a;
}

inline format::ActionRecord question(const std::string& function, std::vector<std::string> arguments = {}) {
  // A question is a function action with isQuestion set.
  format::ActionRecord a = functionAction(function, std::move(arguments));
  a.isQuestion = true;
  return a;
}

inline format::ActionRecord ofKind(std::int32_t kind) {
  format::ActionRecord a;
  // Only the kind is set, and every other field keeps its default.
  a.kind = kind;
  return a;
}

// A display that keeps the caption and region it is given and does nothing else.
struct RecordingDisplay : WorldDisplay {
  std::string caption;
  std::pair<int, int> region;
  void setRegion(int width, int height) override { region = {width, height}; }
  void showWindow() override {}
  void setCaption(const std::string& c) override { caption = c; }
  void redraw() override {}
  void present() override {}
  void wait(std::int64_t) override {}
  void processMessages() override {}
  void readMouse(InputState&) override {}
};

struct Harness {
  Runtime rt;
  RecordingErrorWindow window;
  std::vector<std::string> traced;
  std::vector<std::string> shown;  // message boxes of the loading
  format::GameFile game;

  // fixedSeed 1 makes random results the same in every run. The trace handler captures nothing and
  // finds this harness through current(), which the destructor clears again.
  Harness() {
    runtime::install(rt, {"language", "graphics", "world"});
    rt.errorWindow = &window;
    world(rt).fixedSeed = 1;
    rt.functions.RegisterFunction("trace", [](script::Call& c, script::RValue&) { current()->record(c.args[0]); }, 1);
    current() = this;
  }
  ~Harness() { current() = nullptr; }

  void record(const script::RValue& v) {
    if (v.isString()) return traced.push_back(v.str.str());
    std::string s = std::to_string(v.real);
    // Reals lose trailing zeros and then a bare point, so 2.500000 becomes 2.5 and 3.000000
    // becomes 3.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    traced.push_back(s);
  }

  // The object's index is its slot position, and parent -1 means no parent.
  std::int32_t object(const std::string& name, std::int32_t parent = -1) {
    auto& slot = game.objects.slots.emplace_back();
    slot.name = name;
    slot.record.emplace().parentIndex = parent;
    return static_cast<std::int32_t>(game.objects.slots.size() - 1);
  }
  format::ObjectRecord& objectRecord(std::int32_t index) { return *game.objects.slots[index].record; }

  void on(std::int32_t object, std::int32_t type, std::int32_t number, std::vector<format::ActionRecord> actions) {
    auto& events = objectRecord(object).events;
    // The events list is indexed by event type and grows to reach type. Each entry pairs the event
    // number with one event holding the actions.
    if (events.size() <= static_cast<std::size_t>(type)) events.resize(static_cast<std::size_t>(type) + 1);
    events[static_cast<std::size_t>(type)].push_back({number, {std::move(actions)}});
  }
  void on(std::int32_t object, std::int32_t type, std::int32_t number, const std::string& code) {
    on(object, type, number, std::vector{codeAction(code)});
  }

  std::int32_t room(const std::string& name, std::vector<format::RoomRecord::Instance> instances = {},
                    const std::string& creationCode = "") {
    auto& slot = game.rooms.slots.emplace_back();
    slot.name = name;
    slot.record.emplace().instances = std::move(instances);
    slot.record->creationCode = creationCode;
    const auto index = static_cast<std::int32_t>(game.rooms.slots.size() - 1);
    // Rooms also enter the room order in creation order, so room_goto(1) means the second room
    // added.
    game.roomOrder.push_back(index);
    return index;
  }
  format::RoomRecord& roomRecord(std::int32_t index) { return *game.rooms.slots[index].record; }

  // Loads and prepares the game; false when the preparation failed.
  bool load() {
    const auto show = [this](std::string_view text) { shown.emplace_back(text); };
    script::loadGameCode(rt, game);
    LoadTriggers(rt, game);
    // Triggers are loaded and prepared before scripts compile, and time lines before the world and
    // objects load. The first failing preparation returns false.
    if (!PrepareTriggers(rt) || !script::CompileScripts(rt)) return false;
    LoadTimeLines(rt, game, show);
    if (!PrepareTimeLines(rt)) return false;
    LoadWorld(rt, game, show);
    return PrepareObjects(rt);
  }
  void start() {
    if (!load()) throw std::runtime_error("the test game does not prepare");
    // gameRunning is set before StartGame.
    world(rt).gameRunning = true;
    StartGame(rt);
  }
  // Steps as the main loop does, the room changes between them included.
  void step(int times = 1) {
    // Stops early once the game has stopped running.
    for (int i = 0; i < times && world(rt).gameRunning; ++i) {
      Step(rt);
      // When HandleNextRoomCode returns true, the game is finished.
      if (HandleNextRoomCode(rt)) FinishGame(rt);
    }
  }
  // Runs code for a fresh instance outside the room, reporting a failure as a code action does.
  void run(const std::string& code) {
    script::CCode c(code, false);
    // A compile error throws with the runtime's last error, while runtime errors go to the error
    // window.
    if (!c.Compile(rt)) throw std::runtime_error(rt.errors.lastError);
    CInstance temporary = CInstance::Create(world(rt), 0, 0, 0, 0);
    script::RValue r;
    // The temporary instance acts as both self and other.
    script::RunCode(rt, &temporary, &temporary, c, r);
  }
  std::string joined() const {
    std::string s;
    for (const auto& t : traced) s += (s.empty() ? "" : " ") + t;
    return s;
  }

 private:
  static Harness*& current() {
    // A function-local static holds the single current harness.
    static Harness* h = nullptr;
    return h;
  }
};

}  // namespace tessaly::world::testing
