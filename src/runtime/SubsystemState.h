#pragma once
#include <memory>
#include <utility>

namespace tessaly::runtime {

// The base of every state a subsystem keeps in the runtime.
class SubsystemState {
 public:
  SubsystemState() = default;
  SubsystemState(const SubsystemState&) = default;
  SubsystemState& operator=(const SubsystemState&) = default;
  virtual ~SubsystemState() = default;
};

// Releases a subsystem's state through the base's virtual destructor: the runtime's own code then
// names nothing of the subsystem, so a program or test links only the subsystems it installs.
struct DeleteState {
  void operator()(SubsystemState* state) const { delete state; }
};

template <class T>
using Owned = std::unique_ptr<T, DeleteState>;

template <class T, class... Args>
Owned<T> makeState(Args&&... args) {
  return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace tessaly::runtime
