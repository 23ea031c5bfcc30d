#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

// Values with priorities in no particular order: the extremes are found by a scan, and a removal
// moves the last entry into the gap (so the order after removals is part of what games see).
class CDS_Priority {
 public:
  static constexpr std::int32_t kTextKind = 501;

  void clear();
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

  void add(script::RValue value, script::RValue priority);
  void changePriority(const script::RValue& value, script::RValue priority, double precision);
  script::RValue findPriority(const script::RValue& value, double precision) const;
  void deleteValue(const script::RValue& value, double precision);
  script::RValue findMin(double precision) const { return valueAt(extreme(-1, precision)); }
  script::RValue findMax(double precision) const { return valueAt(extreme(1, precision)); }
  script::RValue deleteMin(double precision) { return take(extreme(-1, precision)); }
  script::RValue deleteMax(double precision) { return take(extreme(1, precision)); }

  void write(base::CStream& s) const;
  bool read(base::CStream& s);

 private:
  std::int64_t indexOf(const script::RValue& value, double precision) const;  // first equal, or -1
  // The first entry whose priority no other beats in `direction` (-1 smallest, 1 largest), or -1.
  std::int64_t extreme(int direction, double precision) const;
  script::RValue valueAt(std::int64_t index) const { return index >= 0 ? values_[index] : script::RValue(); }
  script::RValue take(std::int64_t index);

  std::vector<script::RValue> values_;
  std::vector<script::RValue> priorities_;
};

}  // namespace tessaly::datastructures
