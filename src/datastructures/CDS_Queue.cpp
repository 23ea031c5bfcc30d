#include "datastructures/CDS_Queue.h"

#include <algorithm>

#include "datastructures/TextForm.h"

namespace tessaly::datastructures {

namespace {
constexpr std::size_t kGrowth = 16;
}

void CDS_Queue::clear() {
  values_.clear();
  head_ = tail_ = 0;
}

void CDS_Queue::enqueue(script::RValue value) {
  // resize grows the storage geometrically underneath, so the 16-slot steps stay cheap.
  if (static_cast<std::size_t>(tail_) >= values_.size()) values_.resize(values_.size() + kGrowth);
  values_[static_cast<std::size_t>(tail_++)] = std::move(value);
}

script::RValue CDS_Queue::dequeue() {
  if (empty()) return {};
  // The dequeued slot keeps its value: the text form still shows it.
  script::RValue value = values_[static_cast<std::size_t>(head_++)];
  if (head_ > 16 && head_ > tail_ / 2) {
    // Copied, not moved: the slots behind the new tail keep their old values, as they always did.
    std::copy(values_.begin() + head_, values_.begin() + tail_, values_.begin());
    tail_ -= head_;
    head_ = 0;
  }
  return value;
}

void CDS_Queue::write(base::CStream& s) const {
  s.WriteInteger(kTextKind);
  s.WriteInteger(tail_);
  s.WriteInteger(head_);
  s.WriteInteger(static_cast<std::int32_t>(values_.size()));
  writeValues(s, values_);
}

bool CDS_Queue::read(base::CStream& s) {
  if (s.ReadInteger() != kTextKind) return false;
  tail_ = s.ReadInteger();
  head_ = s.ReadInteger();
  const std::int32_t capacity = s.ReadInteger();
  if (head_ < 0 || head_ > tail_ || tail_ > capacity) return false;
  return readValues(s, capacity, values_);
}

}  // namespace tessaly::datastructures
