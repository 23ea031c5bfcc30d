#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/FunctionRegistry.h"

namespace tessaly::script {

// The sixteen argument values of each call in progress, kept from call to call so that a call
// neither constructs nor destroys sixteen values. Frames never move once made.
class ArgumentStack {
 public:
  // The next free frame; values of an earlier call may remain in it until `zeroFrom`.
  RValue* push() {
    if (top_ == frames_.size()) frames_.push_back(std::make_unique<Frame>());
    return frames_[top_++]->data();
  }
  void pop() { --top_; }

  // Makes every value from `first` on real 0, as a call's unused arguments must be.
  static void zeroFrom(RValue* frame, int first) {
    for (int i = first; i < kMaxArguments; ++i)
      if (frame[i].kind != RValue::Real || std::bit_cast<std::uint64_t>(frame[i].real) != 0)
        frame[i] = RValue();
  }

 private:
  using Frame = std::array<RValue, kMaxArguments>;
  std::vector<std::unique_ptr<Frame>> frames_;
  std::size_t top_ = 0;
};

// One call's frame, given back when the call ends however it ends.
class ArgumentFrame {
 public:
  explicit ArgumentFrame(ArgumentStack& stack) : stack_(stack), values(stack.push()) {}
  ~ArgumentFrame() { stack_.pop(); }
  ArgumentFrame(const ArgumentFrame&) = delete;
  ArgumentFrame& operator=(const ArgumentFrame&) = delete;

 private:
  ArgumentStack& stack_;

 public:
  RValue* const values;
};

}  // namespace tessaly::script
