#include "datastructures/CDS_Map.h"

#include <cmath>
#include <span>

#include "datastructures/TextForm.h"
#include "datastructures/ValueCompare.h"

namespace tessaly::datastructures {

namespace {
// Ranges up to this long are scanned; longer ones are halved first. With the tolerant comparison
// the two ways can disagree, so the split is kept as games saw it.
constexpr std::int64_t kScanLength = 8;
}  // namespace

void CDS_Map::clear() {
  keys_.clear();
  values_.clear();
}

// The first of `keys` for which `atLeast` holds, or -1.
template <class AtLeast>
static std::int64_t lowerWhere(std::span<const script::RValue> keys, AtLeast atLeast) {
  std::int64_t lo = 0, hi = static_cast<std::int64_t>(keys.size()) - 1;
  while (hi - lo + 1 > kScanLength) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (atLeast(keys[static_cast<std::size_t>(mid)]))
      hi = mid;
    else
      lo = mid + 1;
  }
  for (std::int64_t i = lo; i <= hi; ++i)
    if (atLeast(keys[static_cast<std::size_t>(i)])) return i;
  return -1;
}

std::int64_t CDS_Map::lower(const script::RValue& key, double precision) const {
  if (key.isReal()) {
    // compareValues(k, key) >= 0 folded for a real probe, the common lookup: strings lie above
    // every real, and the result is taken as one truth value rather than an order.
    const double r = key.real;
    return lowerWhere(keys_, [r, precision](const script::RValue& k) -> bool {
      return k.isString() | (std::fabs(k.real - r) <= realTolerance(k.real, r, precision)) | !(k.real < r);
    });
  }
  return lowerWhere(keys_, [&key, precision](const script::RValue& k) { return compareValues(k, key, precision) >= 0; });
}

std::int64_t CDS_Map::upper(const script::RValue& key, double precision) const {
  std::int64_t lo = 0, hi = static_cast<std::int64_t>(keys_.size()) - 1;
  while (hi - lo + 1 > kScanLength) {
    const std::int64_t mid = lo + (hi - lo + 1) / 2;
    if (compareValues(keys_[mid], key, precision) <= 0)
      lo = mid;
    else
      hi = mid - 1;
  }
  for (std::int64_t i = hi; i >= lo; --i)
    if (compareValues(keys_[i], key, precision) <= 0) return i;
  return -1;
}

std::int64_t CDS_Map::found(const script::RValue& key, double precision) const {
  const std::int64_t i = lower(key, precision);
  return i >= 0 && compareValues(keys_[i], key, precision) == 0 ? i : -1;
}

script::RValue CDS_Map::keyAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(keys_.size())) return {};
  return keys_[index];
}

void CDS_Map::add(script::RValue key, script::RValue value, double precision) {
  const std::int64_t at = upper(key, precision) + 1;
  keys_.insert(keys_.begin() + at, std::move(key));
  values_.insert(values_.begin() + at, std::move(value));
}

void CDS_Map::replace(const script::RValue& key, script::RValue value, double precision) {
  if (const std::int64_t i = found(key, precision); i >= 0) values_[i] = std::move(value);
}

void CDS_Map::remove(const script::RValue& key, double precision) {
  if (const std::int64_t i = found(key, precision); i >= 0) {
    keys_.erase(keys_.begin() + i);
    values_.erase(values_.begin() + i);
  }
}

script::RValue CDS_Map::findValue(const script::RValue& key, double precision) const {
  const std::int64_t i = found(key, precision);
  return i >= 0 ? values_[i] : script::RValue();
}

script::RValue CDS_Map::findPrevious(const script::RValue& key, double precision) const {
  const std::int64_t i = lower(key, precision);
  return keyAt(i >= 0 ? i - 1 : static_cast<std::int64_t>(keys_.size()) - 1);
}

script::RValue CDS_Map::findNext(const script::RValue& key, double precision) const {
  return keyAt(upper(key, precision) + 1);
}

void CDS_Map::write(base::CStream& s) const {
  s.WriteInteger(kTextKind);
  s.WriteInteger(static_cast<std::int32_t>(keys_.size()));
  writeValues(s, keys_);
  writeValues(s, values_);
}

bool CDS_Map::read(base::CStream& s) {
  if (s.ReadInteger() != kTextKind) return false;
  const std::int32_t count = s.ReadInteger();
  // Keys are taken in the text's order, as written; a hand-made unordered text only makes
  // lookups miss.
  return readValues(s, count, keys_) && readValues(s, count, values_);
}

}  // namespace tessaly::datastructures
