#pragma once
#include <array>
#include <memory>
#include <vector>

#include "script/FunctionRegistry.h"

namespace tessaly::script {

// Sixteen argument values with the number of leading slots that may hold something other than
// real 0: making the slots ready for the next call clears only those. Whatever writes a slot of
// the running code's arguments raises the count (see markArgumentWritten).
struct ArgumentSlots {
  std::array<RValue, kMaxArguments> values;
  int used = kMaxArguments;

  // Every slot from `count` on becomes real 0.
  void clearFrom(int count) {
    for (int i = count; i < used; ++i) values[static_cast<std::size_t>(i)] = RValue();
    used = count;
  }
};

inline void markArgumentWritten(int* used, int slot) {
  if (slot >= *used) *used = slot + 1;
}

// The argument slots of each call in progress, kept from call to call so that a call neither
// constructs nor destroys sixteen values. Frames never move once made.
class ArgumentStack {
 public:
  ArgumentSlots& push() {
    if (top_ == frames_.size()) frames_.push_back(std::make_unique<ArgumentSlots>());
    return *frames_[top_++];
  }
  void pop() { --top_; }

 private:
  std::vector<std::unique_ptr<ArgumentSlots>> frames_;
  std::size_t top_ = 0;
};

// One call's frame, given back when the call ends however it ends.
class ArgumentFrame {
 public:
  explicit ArgumentFrame(ArgumentStack& stack) : stack_(stack), slots(stack.push()) {}
  ~ArgumentFrame() { stack_.pop(); }
  ArgumentFrame(const ArgumentFrame&) = delete;
  ArgumentFrame& operator=(const ArgumentFrame&) = delete;

 private:
  ArgumentStack& stack_;

 public:
  ArgumentSlots& slots;
};

}  // namespace tessaly::script
