/*
 * Keeps two parallel vectors, values_ and priorities_, whose entries at the same index form one
 * pair, and every change keeps them the same length. Lookups by value scan from the front for the
 * first value that compares equal under the given precision. The smallest or largest priority is
 * found by a scan of the same kind, so each of these calls is linear in the size. Removal goes
 * through take, which moves the last pair into the gap, and the text form is the kind number, the
 * count, all priorities, then all values.
 */
#include "datastructures/CDS_Priority.h"

#include "datastructures/TextForm.h"
#include "datastructures/ValueCompare.h"

namespace tessaly::datastructures {

void CDS_Priority::clear() {
  values_.clear();
  priorities_.clear();
}

void CDS_Priority::add(script::RValue value, script::RValue priority) {
  values_.push_back(std::move(value));
  priorities_.push_back(std::move(priority));
}

// With duplicate values the lowest index wins, so changePriority, findPriority and deleteValue all
// act on that same entry.
std::int64_t CDS_Priority::indexOf(const script::RValue& value, double precision) const {
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (compareValues(values_[i], value, precision) == 0) return static_cast<std::int64_t>(i);
  return -1;
}

void CDS_Priority::changePriority(const script::RValue& value, script::RValue priority, double precision) {
  if (const std::int64_t i = indexOf(value, precision); i >= 0) priorities_[i] = std::move(priority);
}

script::RValue CDS_Priority::findPriority(const script::RValue& value, double precision) const {
  const std::int64_t i = indexOf(value, precision);
  // An absent value gives a default RValue rather than a priority.
  return i >= 0 ? priorities_[i] : script::RValue();
}

void CDS_Priority::deleteValue(const script::RValue& value, double precision) {
  take(indexOf(value, precision));
}

// Only a strictly better priority replaces best, so ties keep the earliest index; e.g. priorities
// 3, 1, 1 with direction -1 give index 1, since the third entry compares equal to the second.
std::int64_t CDS_Priority::extreme(int direction, double precision) const {
  if (priorities_.empty()) return -1;
  std::size_t best = 0;
  for (std::size_t i = 1; i < priorities_.size(); ++i)
    if (compareValues(priorities_[i], priorities_[best], precision) == direction) best = i;
  return static_cast<std::int64_t>(best);
}

script::RValue CDS_Priority::take(std::int64_t index) {
  // A negative index, from a value that was not found or from an empty structure, leaves both
  // vectors unchanged.
  if (index < 0) return {};
  const auto i = static_cast<std::size_t>(index);
  script::RValue value = std::move(values_[i]);
  // Removing index 0 of values a, b, c leaves c, b; the check keeps the last pair from being moved
  // onto itself when it is the one removed.
  if (i + 1 != values_.size()) {
    values_[i] = std::move(values_.back());
    priorities_[i] = std::move(priorities_.back());
  }
  values_.pop_back();
  priorities_.pop_back();
  return value;
}

void CDS_Priority::write(base::CStream& s) const {
  s.WriteInteger(kTextKind);
  s.WriteInteger(static_cast<std::int32_t>(values_.size()));
  // Priorities are written before values, and read must take them back in that same order.
  writeValues(s, priorities_);
  writeValues(s, values_);
}

bool CDS_Priority::read(base::CStream& s) {
  if (s.ReadInteger() != kTextKind) return false;
  const std::int32_t count = s.ReadInteger();
  return readValues(s, count, priorities_) && readValues(s, count, values_);
}

}  // namespace tessaly::datastructures
