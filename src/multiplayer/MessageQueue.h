#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "multiplayer/TMess.h"

namespace tessaly::multiplayer {

inline constexpr std::size_t kMaxQueuedMessages = 4000;

// The received user messages in arrival order. A taken message stays in place (marked) until the
// queue is full or cleared, so taking from one sender never reorders another's.
class MessageQueue {
 public:
  // False when the queue is full of untaken messages: the message is dropped.
  bool append(TMess m);
  // The first untaken message from `player` (0: from anyone), marked taken; nothing when none.
  const TMess* take(std::int32_t player);
  std::size_t count(std::int32_t player) const;
  void clear(std::int32_t player);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TMess message;
    bool taken = false;
  };
  static bool from(const Entry& e, std::int32_t player) { return player == 0 || e.message.player == player; }
  void removeTaken();

  std::vector<Entry> entries_;
  std::size_t firstUntaken_ = 0;
};

}  // namespace tessaly::multiplayer
