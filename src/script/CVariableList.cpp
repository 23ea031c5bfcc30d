/*
 * Keeps an instance's variables as a vector searched linearly by id, plus array rows for indexed
 * elements. Reads (Find, GetValue, FindAt) never add anything. Writes (SetValue, Slot, SlotAt)
 * append the variable on first use and grow its rows to reach the element. The hint overloads
 * remember the vector position of the last match. Saving and loading go through the record types
 * of the format layer.
 */
#include "script/CVariableList.h"

#include <utility>

#include "format/FormatError.h"
#include "format/SavedGameRecord.h"

namespace tessaly::script {

const RVariable* CVariableList::find(std::int32_t id) const {
  // Newest first: code tends to touch the variables it created last.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

const RVariable* CVariableList::findAt(std::int32_t id, std::uint32_t& hint) const {
  // A stale hint, out of range or pointing at another id, falls back to the full search.
  if (hint < items_.size() && items_[hint].id == id) return &items_[hint];
  const RVariable* v = find(id);
  // The hint becomes the vector index of the match; it is left unchanged when nothing is found.
  if (v) hint = static_cast<std::uint32_t>(v - items_.data());
  return v;
}

// Callers check indices (0..31999 each), so row and column are never negative here.
RValue& grownElementSlow(ArrayRows& rows, Element e) {
  const auto row = static_cast<std::size_t>(e.row), column = static_cast<std::size_t>(e.column);
  // Growth fills with default values: writing row 2, column 5 into empty rows gives three rows,
  // rows 0 and 1 empty and row 2 six long. Row 0, column 0 never reaches this function, because it
  // is the plain value.
  if (row >= rows.size()) rows.resize(row + 1);
  auto& r = rows[row];
  if (column >= r.size()) r.resize(column + 1);
  // The reference lives inside the row vectors, so any later growth of the same variable's rows
  // can invalidate it.
  return r[column];
}

const RValue* CVariableList::Find(std::int32_t id, std::int32_t c) const {
  const RVariable* v = find(id);
  return v ? elementOf(*v, c) : nullptr;
}

const RValue* CVariableList::findElement(std::int32_t id, Element e, std::uint32_t& hint) const {
  const RVariable* v = findAt(id, hint);
  return v ? elementAt(*v, e) : nullptr;
}

bool CVariableList::GetValue(std::int32_t id, std::int32_t c, RValue& out) const {
  const RValue* v = Find(id, c);
  if (!v) return false;
  out = *v;
  return true;
}

RValue& CVariableList::Slot(std::int32_t id, std::int32_t c) {
  // A hint equal to the size is always out of range, so SlotAt always searches.
  std::uint32_t hint = static_cast<std::uint32_t>(items_.size());
  return SlotAt(id, Element::of(c), hint);
}

RValue& CVariableList::slotElement(std::int32_t id, Element e, std::uint32_t& hint) {
  auto* v = const_cast<RVariable*>(findAt(id, hint));
  if (!v) {
    // The hint is set to the index the new entry is about to take.
    hint = static_cast<std::uint32_t>(items_.size());
    // Appending can reallocate the vector, which invalidates pointers returned by earlier Find,
    // FindAt or Slot calls.
    v = &items_.emplace_back();
    v->id = id;
  }
  return grownElement(*v, e);
}

void CVariableList::SetValue(std::int32_t id, std::int32_t c, const RValue& value) { Slot(id, c) = value; }

void CVariableList::Declare(std::int32_t id) {
  // A declared variable starts with a default plain value and no rows; an existing one is left as
  // it is.
  if (!find(id)) items_.emplace_back().id = id;
}

void WriteValue(base::CStream& s, const RValue& v) {
  s.WriteInteger(v.kind);
  // All three fields are always written, with 0 and an empty string standing in for the unused
  // parts, so every value has the same layout.
  s.WriteReal(v.kind == RValue::Real ? v.real : 0.0);
  s.WriteString(v.kind == RValue::String ? v.str.view() : std::string_view());
}

RValue ReadValue(base::CStream& s) {
  const std::int32_t kind = s.ReadInteger();
  const double real = s.ReadReal();
  std::string str = s.ReadString();
  // Every kind except String reads back as a real.
  return kind == RValue::String ? RValue(RString(str)) : RValue(real);
}

namespace {

format::ValueRecord recordOf(const RValue& v) {
  return {v.kind, v.kind == RValue::Real ? v.real : 0.0, v.kind == RValue::String ? v.str.str() : std::string()};
}

RValue valueOf(const format::ValueRecord& v) {
  return v.kind == RValue::String ? RValue(RString(v.text)) : RValue(v.real);
}

}  // namespace

format::VariableListRecord CVariableList::toRecord() const {
  format::VariableListRecord record;
  for (const RVariable& v : items_) {
    format::VariableRecord& out = record.variables.emplace_back();
    out.id = v.id;
    out.value = recordOf(v.value);
    for (const auto& row : v.rows) {
      auto& rowOut = out.rows.emplace_back();
      for (const RValue& e : row) rowOut.push_back(recordOf(e));
    }
  }
  return record;
}

void CVariableList::fromRecord(const format::VariableListRecord& record) {
  Clear();
  for (const format::VariableRecord& in : record.variables) {
    RVariable& v = items_.emplace_back();
    v.id = in.id;
    v.value = valueOf(in.value);
    for (const auto& rowIn : in.rows) {
      auto& row = v.rows.emplace_back();
      for (const format::ValueRecord& e : rowIn) row.push_back(valueOf(e));
    }
  }
}

void CVariableList::SaveToStream(base::CStream& s) const { format::write(s, toRecord()); }

bool CVariableList::LoadFromStream(base::CStream& s) {
  // The list is cleared first, so a failed read leaves it empty; fromRecord clears it again on
  // success.
  Clear();
  format::VariableListRecord record;
  try {
    format::read(s, record);
  } catch (const format::FormatError&) {
    // Only FormatError is caught; any other exception passes through with the list already
    // emptied.
    return false;  // another version
  }
  fromRecord(record);
  return true;
}

}  // namespace tessaly::script
