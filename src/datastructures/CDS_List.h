/*
 * Declares a list of script values held in a ValueArray, with position-checked access, tolerant
 * search and sort, random shuffle, and a text form tagged by kTextKind.
 */
#pragma once
#include <cstdint>

#include "base/CStream.h"
#include "base/RandomGenerator.h"
#include "datastructures/ValueArray.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

// A sequence addressed by position; positions outside it are ignored or read as real 0.
class CDS_List {
 public:
  // Written first in the text form and checked on read; any other number fails the read.
  static constexpr std::int32_t kTextKind = 301;

  void clear() { values_.clear(); }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

  void add(script::RValue value) { values_.push_back(std::move(value)); }
  void insert(std::int64_t pos, script::RValue value);  // before pos, 0 <= pos <= size
  void replace(std::int64_t pos, script::RValue value);
  void erase(std::int64_t pos);
  std::int64_t findIndex(const script::RValue& value, double precision) const;  // -1 when absent
  script::RValue at(std::int64_t pos) const {
    return has(pos) ? values_[static_cast<std::size_t>(pos)] : script::RValue();
  }

  void sort(bool ascending, double precision);
  void shuffle(base::RandomGenerator& random);

  void write(base::CStream& s) const;
  bool read(base::CStream& s);

 private:
  // Accepts only 0 <= pos < size; the unsigned cast is taken only after pos is known to be
  // non-negative.
  bool has(std::int64_t pos) const { return pos >= 0 && static_cast<std::uint64_t>(pos) < values_.size(); }

  ValueArray values_;
};

}  // namespace tessaly::datastructures
