/*
 * Reads and writes the builder's JSON project files on top of nlohmann's ordered JSON. parseJson
 * adds a parse callback that keeps one key set per open object so that a repeated key fails, and
 * it turns a library parse error into a file, line and column. dumpJson prints through dumpInto,
 * which asks fitsOnOneLine about each value and otherwise uses a two-space block layout; dumpLine
 * makes the one-line form that both of them use. The to* and expect* readers check the JSON type
 * and report a mismatch through Where, with describe naming the type that was found. fromReal and
 * toReal agree on the strings used for NaN and the infinities.
 */
#include "builder/Json.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <limits>

#include "builder/Text.h"

namespace tessaly::builder {

namespace {

// Signed and unsigned integers both fall to the default case, so a message only separates whole
// numbers from numbers with a fraction.
std::string describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "a number";
  }
}

[[noreturn]] void wrongType(const Json& v, const Where& where, const char* expected) {
  where.fail(std::string("expected ") + expected + ", found " + describe(v));
}

// Works like dump() but puts a space after each comma and colon, recursing into children; scalars
// and empty containers keep dump()'s own form, such as "{}" or "[]".
std::string dumpLine(const Json& v) {
  if (!v.is_structured() || v.empty()) return v.dump();
  std::string out = v.is_object() ? "{" : "[";
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it != v.begin()) out += ", ";
    if (v.is_object()) out += Json(it.key()).dump() + ": ";
    out += dumpLine(*it);
  }
  return out + (v.is_object() ? "}" : "]");
}

// A list of plain values stays on one line, and so does anything else that is short: an
// instance, {"file": ...}, a moment without actions.
bool fitsOnOneLine(const Json& v) {
  if (!v.is_structured() || v.empty()) return true;
  if (v.is_array() && std::none_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); })) return true;
  // An object, or an array holding structured values, fits only when every child fits and its
  // one-line form is at most 100 characters; an array holding one object longer than that is
  // spread over lines.
  return std::all_of(v.begin(), v.end(), fitsOnOneLine) && dumpLine(v).size() <= 100;
}

// indent counts nesting levels, and pad writes two spaces for each level.
void dumpInto(std::string& out, const Json& v, int indent) {
  const auto pad = [&](int n) { out.append(static_cast<std::size_t>(n) * 2, ' '); };
  if (fitsOnOneLine(v)) {
    out += dumpLine(v);
  } else if (v.is_object()) {
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [key, item] : v.items()) {
      pad(indent + 1);
      out += Json(key).dump() + ": ";
      dumpInto(out, item, indent + 1);
      // The pre-increment counts the items already written, so only the last item ends without a
      // comma.
      out += ++i < v.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "}";
  } else {
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      pad(indent + 1);
      dumpInto(out, v[i], indent + 1);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "]";
  }
}

}  // namespace

Json parseJson(std::string_view text, const std::string& file) {
  // A key given twice would silently lose one of its values.
  std::vector<std::set<std::string>> keys;
  // keys holds one set per object still open, innermost last, so the same key in sibling or nested
  // objects is allowed. Returning true keeps every parsed value.
  const auto checkKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    else if (event == Json::parse_event_t::object_end) keys.pop_back();
    else if (event == Json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second)
      throw ProjectError(file, "", "the key " + parsed.dump() + " is given twice in one object");
    return true;
  };
  try {
    // The last two arguments let the parser throw and make it skip comments.
    return Json::parse(text.begin(), text.end(), checkKeys, true, true);
  } catch (const Json::parse_error& e) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string reason = e.what();
    // Keeps the library message from "syntax error" on, because the position is replaced by the
    // line and column computed above.
    if (auto at = reason.find("syntax error"); at != std::string::npos) reason = reason.substr(at);
    throw ProjectError(file, "line " + std::to_string(line) + ", column " + std::to_string(column), reason);
  }
}

std::string dumpJson(const Json& value) {
  std::string out;
  dumpInto(out, value, 0);
  return out + "\n";
}

std::int32_t toInt(const Json& v, const Where& where) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    // Unsigned values are checked first, since one above INT64_MAX would turn negative when read
    // as std::int64_t and slip past the range test below.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t{INT32_MAX}) where.fail("number out of range");
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
      where.fail("number out of range");
    return static_cast<std::int32_t>(n);
  }
  wrongType(v, where, "a whole number");
}

double toReal(const Json& v, const Where& where) {
  // Integers are accepted here as well and are converted to double.
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    // These three strings are the ones fromReal writes for values that JSON numbers cannot hold.
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  wrongType(v, where, "a number");
}

bool toBool(const Json& v, const Where& where) {
  if (v.is_boolean()) return v.get<bool>();
  wrongType(v, where, "true or false");
}

std::string toText(const Json& v, const Where& where) {
  // decodeText turns the JSON string into the Windows-1252 bytes that records hold, failing at
  // where if it cannot.
  if (v.is_string()) return decodeText(v.get_ref<const std::string&>(), where);
  wrongType(v, where, "a string");
}

const Json& expectObject(const Json& v, const Where& where) {
  if (!v.is_object()) wrongType(v, where, "an object");
  return v;
}

const Json& expectArray(const Json& v, const Where& where) {
  if (!v.is_array()) wrongType(v, where, "an array");
  return v;
}

Json fromReal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

Json fromText(std::string_view cp1252) { return encodeText(cp1252); }

}  // namespace tessaly::builder
