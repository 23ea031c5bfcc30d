#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "datastructures/DataStructures.h"
#include "datastructures/TextForm.h"
#include "script/ErrorReport.h"
#include "script/FunctionRegistry.h"
#include "runtime/Runtime.h"

namespace tessaly::datastructures {

inline constexpr std::string_view kNoSuchStructure = "Data structure with index does not exist.";

// Ids, positions and counts are taken from the real of an argument; a string where a number
// belongs counts as 0 (its real field means nothing).
inline double realArg(const script::RValue& v) {
  return v.isReal() ? v.real : 0.0;
}
inline std::int64_t intArg(const script::RValue& v) {
  return script::toInt64(realArg(v));
}
// Grid coordinates: anything this far out is outside every grid, and the clamp keeps the
// clipping arithmetic clear of overflow.
inline std::int64_t coordArg(const script::RValue& v) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  return std::clamp(intArg(v), -kFar, kFar);
}
// A value as a structure keeps it: only the field its kind names, so a structure never holds on
// to a stale string.
inline script::RValue valueArg(const script::RValue& v) {
  return v.isReal() ? script::RValue(v.real) : script::RValue(v.str);
}
inline std::string_view textArg(const script::RValue& v) {
  return v.isString() ? v.str.view() : std::string_view();
}
inline double precisionOf(const script::Call& call) {
  return call.rt.dataStructures->precision;
}

// The handlers every kind shares; each kind's registration table names the ones it has.
template <class T, base::IdTable<T> DataStructures::*Table>
struct KindFunctions {
  static base::IdTable<T>& table(script::Call& call) { return (*call.rt.dataStructures).*Table; }
  // The structure the argument names; an id naming none is reported.
  static T* find(script::Call& call, const script::RValue& id) {
    T* found = table(call).find(intArg(id));
    if (!found) script::ReportActionError(call.rt, kNoSuchStructure, false);
    return found;
  }
  static T* find(script::Call& call) { return find(call, call.args[0]); }

  static void create(script::Call& call, script::RValue& result) { result.setReal(table(call).create()); }
  static void destroy(script::Call& call, script::RValue&) {
    if (!table(call).destroy(intArg(call.args[0])))
      script::ReportActionError(call.rt, kNoSuchStructure, false);
  }
  static void clear(script::Call& call, script::RValue&) {
    if (T* ds = find(call)) ds->clear();
  }
  static void copy(script::Call& call, script::RValue&) {
    T* ds = find(call);
    if (!ds) return;
    const T* source = find(call, call.args[1]);
    if (source && source != ds) *ds = *source;
  }
  static void size(script::Call& call, script::RValue& result) {
    if (const T* ds = find(call)) result.setReal(static_cast<double>(ds->size()));
  }
  static void empty(script::Call& call, script::RValue& result) {
    if (const T* ds = find(call)) result.setReal(ds->empty() ? 1.0 : 0.0);
  }
  static void write(script::Call& call, script::RValue& result) {
    if (const T* ds = find(call)) result.setString(script::RString(writeText(*ds)));
  }
  // Text that does not read as this kind changes nothing and reports nothing.
  static void read(script::Call& call, script::RValue&) {
    if (T* ds = find(call)) readText(*ds, textArg(call.args[1]));
  }
};

}  // namespace tessaly::datastructures
