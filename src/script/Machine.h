#pragma once
// The interpreter: runs programs (Bytecode.h) in frames of registers. A script called from code
// gets a frame of its own on the machine's stack rather than a C++ call, so deep script recursion
// costs no C++ stack and a call is a few stores.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "script/ArgumentStack.h"
#include "script/Bytecode.h"
#include "script/LocalVariables.h"
#include "script/Routing.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

class CCode;
struct CScript;

// One `with` in progress.
struct WithState {
  std::vector<CInstance*> targets;  // the instances of a with over several, as they were at its start
  std::size_t next = 0;
  CInstance* savedSelf = nullptr;
  CInstance* savedOther = nullptr;
  bool several = false;
};

// An assignment's target as LOCE or LOCX worked it out.
struct Located {
  std::int32_t reference = 0;
  Element element;
};

// One execution of a piece of code.
struct Frame {
  const CCode* code = nullptr;
  const Program* program = nullptr;
  const Instr* pc = nullptr;  // while a script this frame called runs: the call
  RValue* registers = nullptr;
  AccessContext access{nullptr, nullptr, nullptr};
  LocalVariables locals;
  std::int32_t script = -1;  // the script run, whose name prefixes its errors; -1 for code run directly
  RValue* callerArguments = nullptr;
  int* callerUsed = nullptr;
  // A script called from code: the caller's register for its value (its argument slots are then
  // `arguments`); nullptr otherwise.
  RValue* resultTo = nullptr;
  std::vector<WithState> withs;
  Located located;
  // Kept from call to call at this depth, so that a call neither constructs nor destroys them.
  ArgumentSlots arguments;
  std::size_t registerBlock = 0;  // the register stack's block and top before this frame
  RValue* registerTop = nullptr;
};

// Registers for frames, in blocks that never move, taken and given back last-in first-out.
class RegisterStack {
 public:
  RegisterStack() {
    blocks_.emplace_back(kBlockSize);
    enter(0);
  }
  RValue* push(std::size_t count, Frame& frame) {
    frame.registerBlock = block_;
    frame.registerTop = top_;
    if (static_cast<std::size_t>(limit_ - top_) >= count) [[likely]] {
      RValue* registers = top_;
      top_ += count;
      return registers;
    }
    return pushBlock(count);
  }
  void pop(const Frame& frame) {
    if (frame.registerBlock != block_) enter(frame.registerBlock);
    top_ = frame.registerTop;
  }

 private:
  RValue* pushBlock(std::size_t count);
  void enter(std::size_t block);

  static constexpr std::size_t kBlockSize = 16384;
  std::vector<std::vector<RValue>> blocks_;
  std::size_t block_ = 0;
  RValue* top_ = nullptr;
  RValue* limit_ = nullptr;
};

class Machine {
 public:
  explicit Machine(Runtime& rt);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // ExecuteCode for compiled code that is not a constant and has both instances.
  bool execute(const CCode& code, CInstance* self, CInstance* other, RValue& result);
  // CallScript: the script with `arguments` as its argument slots, of which the first `*used`
  // may hold something other than real 0.
  bool callScript(std::int32_t index, CInstance* self, CInstance* other, RValue& result,
                  RValue* arguments, int* used);

 private:
  Frame& push(const CCode& code, CInstance* self, CInstance* other);
  void pop();
  // Runs the frames from the top one until the frame at `entry` ends; false after an error, with
  // the frames above `entry` gone and the entry frame left for its caller.
  bool run(std::size_t entry);
  // The fatal error of too deep a nesting, when the next call would go too deep.
  bool tooDeep();
  void reportTooDeep();
  Frame& callFrom(Frame& caller, const Instr* call, CScript& script);
  void returnTo(Frame& callee);
  void unwind(std::size_t entry);

  // The slow paths of the instructions, out of the interpreter's loop (MachineSupport.cpp). Each
  // returns false after reporting an error.
  bool fail(Frame& f, std::int32_t position, std::string_view message);
  bool unsetLocal(Frame& f, std::int32_t reg, std::int32_t position, RValue& out);
  bool operand(Frame& f, std::int32_t reg, std::int32_t position, RValue& out);
  bool binary(Frame& f, const Instr* pc, std::int32_t token, const double* constant, RValue& out);
  bool compare(Frame& f, const Instr* pc, std::int32_t token, const double* constant, bool& out);
  bool unary(Frame& f, const Instr* pc);
  bool move(Frame& f, const Instr* pc);
  bool test(Frame& f, const Instr* pc, bool& out);
  bool index(Frame& f, const Site& s, std::int32_t reg, int k, std::int32_t& out);
  bool reference(Frame& f, const Site& s, std::int32_t reg, std::int32_t& out);
  // The reference and element of a site with indices or a computed instance: the instance and
  // indices in registers first, first + 1, ... (consecutive), or the indices in first and second.
  bool locate(Frame& f, const Site& s, bool consecutive, std::int32_t first, std::int32_t second, Located& out);
  bool read(Frame& f, const Site& s, std::int32_t reference, Element e, RValue& out);
  bool readMissing(Frame& f, const Site& s, std::int32_t reference, Element e, RValue& out);
  bool write(Frame& f, const Instr* pc, const Site& s, std::int32_t reference, Element e);
  void callBuiltin(Frame& f, const Instr* pc);
  // 1: the body runs, 0: no instance, -1: an error.
  int withBegin(Frame& f, const Instr* pc);
  bool withNext(Frame& f, std::int32_t level);
  bool withEnd(Frame& f, std::int32_t level);
  bool repeatCount(Frame& f, const Instr* pc);
  bool sameCase(Frame& f, const Instr* pc, bool& out);
  void declareGlobals(Frame& f, const Instr* pc);

  Runtime& rt_;
  std::vector<std::unique_ptr<Frame>> frames_;
  std::size_t depth_ = 0;
  RegisterStack registers_;
};

// The runtime's machine, made on first use.
Machine& machineOf(Runtime& rt);

}  // namespace tessaly::script
