#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "base/CStream.h"
#include "script/RValue.h"

namespace tessaly::format {
struct VariableListRecord;
}

namespace tessaly::script {

// Combined array index: 0 is the plain value, otherwise row = c div 32000, column = c mod 32000.
inline constexpr std::int32_t kArrayRowSize = 32000;

struct RVariable {
  std::int32_t id = 0;
  RValue value;
  std::vector<std::vector<RValue>> rows;  // ArrayRows

  bool operator==(const RVariable&) const = default;
};

// A combined index taken apart: row 0, column 0 is the plain value. The interpreter forms the
// parts directly from the indices (a[i] is row 0, column i; a[i,j] row i, column j), so element
// access takes no division.
struct Element {
  std::int32_t row = 0;
  std::int32_t column = 0;

  static Element of(std::int32_t c) { return {c / kArrayRowSize, c % kArrayRowSize}; }
  std::int32_t combined() const { return row * kArrayRowSize + column; }
};

using ArrayRows = std::vector<std::vector<RValue>>;

// The element of a variable (its plain value and its rows), or nullptr when it is missing; an
// element inside a row's length that was never written counts as found (the default value).
inline const RValue* elementIn(const RValue& value, const ArrayRows& rows, Element e) {
  if ((e.row | e.column) == 0) return &value;
  if (e.row < 0 || e.row >= static_cast<std::int32_t>(rows.size())) return nullptr;
  const auto& r = rows[static_cast<std::size_t>(e.row)];
  if (e.column < 0 || e.column >= static_cast<std::int32_t>(r.size())) return nullptr;
  return &r[static_cast<std::size_t>(e.column)];
}
inline const RValue* elementAt(const RVariable& v, Element e) { return elementIn(v.value, v.rows, e); }
inline const RValue* elementOf(const RVariable& v, std::int32_t c) { return elementAt(v, Element::of(c)); }
// The storage of an element (each part 0..31999), rows grown to reach it.
RValue& grownElementSlow(ArrayRows& rows, Element e);
inline RValue& grownElementIn(RValue& value, ArrayRows& rows, Element e) {
  if (const RValue* existing = elementIn(value, rows, e)) return const_cast<RValue&>(*existing);
  return grownElementSlow(rows, e);
}
inline RValue& grownElement(RVariable& v, Element e) { return grownElementIn(v.value, v.rows, e); }
inline RValue& grownElement(RVariable& v, std::int32_t c) { return grownElement(v, Element::of(c)); }

// Variables by id in insertion order (the order saved games keep).
class CVariableList {
 public:
  void Clear() { items_.clear(); }
  void Assign(const CVariableList& source) { items_ = source.items_; }

  // False when the variable or the element is missing; an element inside a row's length that was
  // never written reads as the default value and counts as found.
  bool GetValue(std::int32_t id, std::int32_t c, RValue& out) const;
  // The stored value itself, or nullptr when missing (the read without a copy).
  const RValue* Find(std::int32_t id, std::int32_t c) const;
  void SetValue(std::int32_t id, std::int32_t c, const RValue& value);
  // The storage of a value, created as SetValue would create it.
  RValue& Slot(std::int32_t id, std::int32_t c);
  void Declare(std::int32_t id);
  // Find and Slot through a remembered position: `hint` is tried first and left at the position
  // found, so code that touches the same variable again and again skips the search.
  const RValue* FindAt(std::int32_t id, Element e, std::uint32_t& hint) const {
    if (hint < items_.size() && items_[hint].id == id) return elementAt(items_[hint], e);
    return findElement(id, e, hint);
  }
  RValue* FindAt(std::int32_t id, Element e, std::uint32_t& hint) {
    return const_cast<RValue*>(std::as_const(*this).FindAt(id, e, hint));
  }
  RValue& SlotAt(std::int32_t id, Element e, std::uint32_t& hint) {
    if (hint < items_.size() && items_[hint].id == id) return grownElement(items_[hint], e);
    return slotElement(id, e, hint);
  }

  // The list as saved games store it.
  format::VariableListRecord toRecord() const;
  void fromRecord(const format::VariableListRecord& record);
  void SaveToStream(base::CStream& s) const;
  // False, with the list emptied, when the block is of another version.
  bool LoadFromStream(base::CStream& s);

  const std::vector<RVariable>& items() const { return items_; }
  int count() const { return static_cast<int>(items_.size()); }
  bool operator==(const CVariableList&) const = default;

 private:
  const RVariable* find(std::int32_t id) const;
  const RVariable* findAt(std::int32_t id, std::uint32_t& hint) const;
  const RValue* findElement(std::int32_t id, Element e, std::uint32_t& hint) const;
  RValue& slotElement(std::int32_t id, Element e, std::uint32_t& hint);
  RVariable* find(std::int32_t id) { return const_cast<RVariable*>(std::as_const(*this).find(id)); }

  std::vector<RVariable> items_;
};

void WriteValue(base::CStream& s, const RValue& v);
RValue ReadValue(base::CStream& s);

}  // namespace tessaly::script
