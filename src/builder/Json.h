#pragma once
// Builder-internal: only builder .cpp files include this header.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "builder/Where.h"

namespace tessaly::builder {

// Key order is kept, so a written file lists fields in the order a person expects and events stay
// in their stored order.
using Json = nlohmann::ordered_json;

// Comments (// and /* */) are allowed; a syntax error names the file, line and column.
Json parseJson(std::string_view text, const std::string& file);
// Two-space indentation; arrays of plain values and short objects of them stay on one line.
std::string dumpJson(const Json& value);

// Typed reads that name the file and field when the value has another type.
std::int32_t toInt(const Json& value, const Where& where);
double toReal(const Json& value, const Where& where);
bool toBool(const Json& value, const Where& where);
std::string toText(const Json& value, const Where& where);  // Windows-1252 bytes
const Json& expectObject(const Json& value, const Where& where);
const Json& expectArray(const Json& value, const Where& where);

Json fromReal(double value);  // NaN and the infinities, which JSON lacks, become strings
Json fromText(std::string_view cp1252);

}  // namespace tessaly::builder
