#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

// First in, first out over one array: entries head..tail-1 are the queue. The whole array,
// dequeued and never-used slots included, is part of the text form, so its capacity (grown 16
// slots at a time) and its stale slots are kept exactly as games saw them.
class CDS_Queue {
 public:
  static constexpr std::int32_t kTextKind = 201;

  void clear();
  std::size_t size() const { return static_cast<std::size_t>(tail_ - head_); }
  bool empty() const { return tail_ == head_; }

  void enqueue(script::RValue value);
  script::RValue dequeue();  // real 0 when empty
  script::RValue head() const { return empty() ? script::RValue() : values_[head_]; }
  script::RValue tail() const { return empty() ? script::RValue() : values_[tail_ - 1]; }

  void write(base::CStream& s) const;
  bool read(base::CStream& s);

 private:
  std::vector<script::RValue> values_;  // its size is the capacity
  std::int32_t head_ = 0;
  std::int32_t tail_ = 0;
};

}  // namespace tessaly::datastructures
