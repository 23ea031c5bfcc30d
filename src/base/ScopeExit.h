#pragma once
#include <utility>

namespace tessaly::base {

// Runs `f` when the scope ends, however it ends: state set for the length of a call is put back
// even when an exception leaves it.
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { f_(); }

 private:
  F f_;
};

}  // namespace tessaly::base
