/*
 * Supplies the non-template parts of FieldReader and FieldWriter, plus colour text, side-file
 * naming and default pruning. FieldReader records every key that a mapping takes, so finish can
 * reject the rest. SideFiles hands out unique file names, and it still tracks them when nothing is
 * written. writeFields relies on pruneDefaults to compare a record's JSON with its defaults' JSON.
 */
#include "builder/Fields.h"

#include <cstdio>

#include "builder/Text.h"

namespace tessaly::builder {

namespace {

std::int32_t parseColour(const Json& value, const Where& where) {
  // Integers are taken as they are and are already in the stored 0xBBGGRR order.
  if (value.is_number_integer()) return toInt(value, where);
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    unsigned rgb = 0;
    int used = 0;
    // Requiring used == 6 makes sure all six characters after '#' were taken as hexadecimal
    // digits.
    if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x%n", &rgb, &used) == 1 && used == 6)
      return static_cast<std::int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  }
  where.fail("expected a colour \"#RRGGBB\" or a number");
}

// Keeps the characters that are safe in a file name on every system.
std::string safeName(std::string_view hint) {
  std::string name;
  for (char c : hint) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                    (c == '.' && !name.empty());
    name.push_back(ok ? c : '_');
  }
  // The result is cut to 100 characters, and only an empty hint gives "file".
  return name.empty() ? "file" : name.substr(0, 100);
}

}  // namespace

std::string readTextValue(const BuildContext& ctx, const Json& value, const Where& where, const std::string& folder) {
  if (value.is_string()) return toText(value, where);
  if (value.is_object() && value.size() == 1 && value.contains("file")) {
    const Where fileWhere = where.key("file");
    return ctx.files.readText(joinPath(folder, toText(value["file"], fileWhere)), fileWhere);
  }
  where.fail("expected a string or {\"file\": \"...\"}");
}

FieldReader::FieldReader(BuildContext& ctx, const Json& object, Where where, std::string folder)
    : ctx_(ctx), object_(object), where_(std::move(where)), folder_(std::move(folder)) {
  expectObject(object_, where_);
}

const Json* FieldReader::take(const char* key) {
  // The key is marked as known even when it is absent, so finish never reports a field that a
  // mapping asked for.
  known_.insert(key);
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void FieldReader::finish() const {
  for (const auto& [key, value] : object_.items())
    if (!known_.contains(key)) where_.key(key).fail("unknown field");
}

void FieldReader::field(const char* key, std::int32_t& v) {
  if (const Json* j = take(key)) v = toInt(*j, at(key));
}
void FieldReader::field(const char* key, bool& v) {
  if (const Json* j = take(key)) v = toBool(*j, at(key));
}
void FieldReader::field(const char* key, double& v) {
  if (const Json* j = take(key)) v = toReal(*j, at(key));
}
void FieldReader::field(const char* key, std::string& v) {
  if (const Json* j = take(key)) v = toText(*j, at(key));
}
void FieldReader::colour(const char* key, std::int32_t& v) {
  if (const Json* j = take(key)) v = parseColour(*j, at(key));
}
void FieldReader::choice(const char* key, std::int32_t& v, std::span<const Choice> choices) {
  if (const Json* j = take(key)) v = resolveChoice(choices, *j, at(key));
}
void FieldReader::ref(const char* key, std::int32_t& v, Kind kind) {
  if (const Json* j = take(key)) v = resolveRef(ctx_.names, kind, *j, at(key));
}
void FieldReader::code(const char* key, std::string& v, std::string_view) {
  if (const Json* j = take(key)) v = readTextValue(ctx_, *j, at(key), folder_);
}

std::string SideFiles::add(std::string_view hint, std::string_view extension, base::ByteView bytes) {
  const std::string base = safeName(hint);
  std::string name = base + std::string(extension);
  // On a clash the suffix goes before the extension: a second "step.tsl" becomes "step_2.tsl",
  // then "step_3.tsl".
  for (int n = 2; taken_.contains(name); ++n) name = base + "_" + std::to_string(n) + std::string(extension);
  // Names are recorded even without an output folder, so the paths returned still come out unique.
  taken_.insert(name);
  const std::string relative = prefix_ + name;
  if (out_) out_->writeBytes(joinPath(jsonFolder_, relative), bytes);
  return relative;
}

std::string SideFiles::addText(std::string_view hint, std::string_view extension, std::string_view cp1252) {
  const std::string utf8 = encodeText(cp1252);
  return add(hint, extension, base::ByteView(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

Json writeCodeValue(SideFiles& side, std::string_view code, std::string_view fileHint) {
  // Without an output folder, or for code with no newline, the code is written inline as text.
  if (!side.writing() || code.find('\n') == std::string_view::npos) return fromText(code);
  return Json{{"file", side.addText(fileHint, ".tsl", code)}};
}

void FieldWriter::colour(const char* key, std::int32_t v) {
  // Values outside 0 to 0xFFFFFF are written as numbers, which parseColour accepts back through
  // its integer branch.
  if (v < 0 || v > 0xFFFFFF) {
    out_[key] = v;
    return;
  }
  char text[8];
  // This is the inverse of parseColour: 0x0080FF is written as "#FF8000".
  std::snprintf(text, sizeof text, "#%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  out_[key] = text;
}

void pruneDefaults(Json& full, const Json& defaults) {
  for (auto it = full.begin(); it != full.end();) {
    const auto def = defaults.find(it.key());
    // Nested objects are pruned before the drop test, so an object emptied by pruning is then
    // dropped itself.
    if (def != defaults.end() && it->is_object() && def->is_object()) pruneDefaults(*it, *def);
    // A key missing from the defaults is always kept, even if it is empty.
    const bool drop = def != defaults.end() && (*it == *def || (it->is_object() && it->empty()));
    it = drop ? full.erase(it) : std::next(it);
  }
}

}  // namespace tessaly::builder
