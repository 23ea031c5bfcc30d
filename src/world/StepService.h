#pragma once

namespace tessaly {
class Runtime;
}

namespace tessaly::world {

// Work that must go on between steps and while the game waits (a network to keep answering),
// provided by a subsystem the world does not know. It never blocks.
class StepService {
 public:
  virtual ~StepService() = default;
  virtual void service(Runtime& rt) = 0;
};

}  // namespace tessaly::world
