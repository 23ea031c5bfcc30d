/*
 * Keeps received user messages in arrival order and hands them out per sender. Taken messages are
 * only marked, and firstUntaken_ lets scans skip the leading taken run. The marks are erased in
 * one pass when the queue fills or a clear runs.
 */
#include "multiplayer/MessageQueue.h"

#include <algorithm>

namespace tessaly::multiplayer {

bool MessageQueue::append(TMess m) {
  // A full queue first drops its taken entries; the new message is refused only if all 4000 are
  // untaken.
  if (entries_.size() >= kMaxQueuedMessages) removeTaken();
  if (entries_.size() >= kMaxQueuedMessages) return false;
  entries_.push_back({std::move(m), false});
  return true;
}

const TMess* MessageQueue::take(std::int32_t player) {
  for (std::size_t i = firstUntaken_; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.taken || !from(e, player)) continue;
    e.taken = true;
    while (firstUntaken_ < entries_.size() && entries_[firstUntaken_].taken) ++firstUntaken_;
    return &e.message;
  }
  return nullptr;
}

std::size_t MessageQueue::count(std::int32_t player) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin() + static_cast<std::ptrdiff_t>(firstUntaken_),
                                                entries_.end(),
                                                [&](const Entry& e) { return !e.taken && from(e, player); }));
}

void MessageQueue::clear(std::int32_t player) {
  for (std::size_t i = firstUntaken_; i < entries_.size(); ++i)
    if (from(entries_[i], player)) entries_[i].taken = true;
  removeTaken();
}

void MessageQueue::removeTaken() {
  std::erase_if(entries_, [](const Entry& e) { return e.taken; });
  firstUntaken_ = 0;
}

}  // namespace tessaly::multiplayer
