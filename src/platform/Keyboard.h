#pragma once
#include <memory>

namespace tessaly::platform {

// The physical keyboard, beside the key messages the window delivers.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Whether the key with this Windows virtual-key code is down right now.
  virtual bool keyDown(int virtualKey) = 0;
  virtual bool numLock() = 0;
  // Turns Num Lock on or off for this program (the press and release games simulate for it).
  virtual void setNumLock(bool on) = 0;
  // Posts a key message as if the key went down or up; the window receives it.
  virtual void simulate(int virtualKey, bool down) = 0;
};

std::unique_ptr<Keyboard> openKeyboard();

}  // namespace tessaly::platform
