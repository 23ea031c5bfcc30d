#include "datastructures/CDS_List.h"

#include <utility>

#include "datastructures/TextForm.h"
#include "datastructures/ValueCompare.h"

namespace tessaly::datastructures {

void CDS_List::insert(std::int64_t pos, script::RValue value) {
  if (pos < 0 || static_cast<std::uint64_t>(pos) > values_.size()) return;
  values_.insert(static_cast<std::size_t>(pos), std::move(value));
}

void CDS_List::replace(std::int64_t pos, script::RValue value) {
  if (has(pos)) values_[static_cast<std::size_t>(pos)] = std::move(value);
}

void CDS_List::erase(std::int64_t pos) {
  if (has(pos)) values_.erase(static_cast<std::size_t>(pos));
}

std::int64_t CDS_List::findIndex(const script::RValue& value, double precision) const {
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (compareValues(values_[i], value, precision) == 0) return static_cast<std::int64_t>(i);
  return -1;
}

void CDS_List::sort(bool ascending, double precision) {
  // An insertion sort on purpose: with the tolerant comparison the result depends on the
  // algorithm, and games rely on ascending keeping equal elements in order while descending
  // reverses them. Shifting with the moving element held aside is the same as swapping it
  // step by step towards the front.
  for (std::size_t i = 1; i < values_.size(); ++i) {
    script::RValue current = std::move(values_[i]);
    std::size_t j = i;
    if (ascending) {
      for (; j > 0 && compareValues(values_[j - 1], current, precision) > 0; --j)
        values_[j] = std::move(values_[j - 1]);
    } else {
      for (; j > 0 && compareValues(values_[j - 1], current, precision) <= 0; --j)
        values_[j] = std::move(values_[j - 1]);
    }
    values_[j] = std::move(current);
  }
}

void CDS_List::shuffle(base::RandomGenerator& random) {
  const auto count = static_cast<std::uint32_t>(values_.size());
  for (std::uint64_t n = 8ull * count; n > 0; --n) {
    const std::uint32_t i = random.nextBelow(count);
    const std::uint32_t j = random.nextBelow(count);
    std::swap(values_[i], values_[j]);
  }
}

void CDS_List::write(base::CStream& s) const {
  s.WriteInteger(kTextKind);
  s.WriteInteger(static_cast<std::int32_t>(values_.size()));
  writeValues(s, values_);
}

bool CDS_List::read(base::CStream& s) {
  if (s.ReadInteger() != kTextKind) return false;
  return readValues(s, s.ReadInteger(), values_);
}

}  // namespace tessaly::datastructures
