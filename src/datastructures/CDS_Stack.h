#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

// Last in, first out; the top is the last value.
class CDS_Stack {
 public:
  static constexpr std::int32_t kTextKind = 101;

  void clear() { values_.clear(); }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

  void push(script::RValue value) { values_.push_back(std::move(value)); }
  script::RValue pop();  // real 0 when empty
  script::RValue top() const { return values_.empty() ? script::RValue() : values_.back(); }

  void write(base::CStream& s) const;
  bool read(base::CStream& s);

 private:
  std::vector<script::RValue> values_;
};

}  // namespace tessaly::datastructures
