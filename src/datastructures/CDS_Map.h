#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "script/RValue.h"

namespace tessaly::datastructures {

// Keys kept in ascending order by the value comparison, each with its value. Equal keys may
// occur: a new one goes after the existing equal ones, and lookups find the first.
class CDS_Map {
 public:
  static constexpr std::int32_t kTextKind = 401;

  void clear();
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

  void add(script::RValue key, script::RValue value, double precision);
  void replace(const script::RValue& key, script::RValue value, double precision);
  void remove(const script::RValue& key, double precision);
  bool exists(const script::RValue& key, double precision) const { return found(key, precision) >= 0; }
  script::RValue findValue(const script::RValue& key, double precision) const;
  script::RValue findPrevious(const script::RValue& key, double precision) const;
  script::RValue findNext(const script::RValue& key, double precision) const;
  script::RValue findFirst() const { return keyAt(0); }
  script::RValue findLast() const { return keyAt(static_cast<std::int64_t>(keys_.size()) - 1); }

  void write(base::CStream& s) const;
  bool read(base::CStream& s);

 private:
  std::int64_t lower(const script::RValue& key, double precision) const;  // first key >= key, or -1
  std::int64_t upper(const script::RValue& key, double precision) const;  // last key <= key, or -1
  std::int64_t found(const script::RValue& key, double precision) const;  // lower, when it equals key
  script::RValue keyAt(std::int64_t index) const;

  std::vector<script::RValue> keys_;
  std::vector<script::RValue> values_;
};

}  // namespace tessaly::datastructures
