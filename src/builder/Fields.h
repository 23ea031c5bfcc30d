#pragma once
// Builder-internal. A resource's fields are described once, as
// `template <class Io, class R> void mapX(Io& io, R& r)`, and that one description both reads a
// project file (Io = FieldReader) and writes one (Io = FieldWriter), so the two cannot drift apart.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "builder/Json.h"
#include "builder/Names.h"
#include "builder/ProjectFiles.h"

namespace tessaly::builder {

struct BuildContext {
  const ProjectFiles& files;
  Names names;
};

struct UnpackContext {
  const OutputFolder& out;
  Names names;
};

// Code or text given inline as a string, or as {"file": "path"} relative to `folder`.
std::string readTextValue(const BuildContext& ctx, const Json& value, const Where& where, const std::string& folder);

// Reads one JSON object. A key that no mapping asked for is an error, which catches misspelt fields.
class FieldReader {
 public:
  static constexpr bool reading = true;
  FieldReader(BuildContext& ctx, const Json& object, Where where, std::string folder);

  // Each reads `key` when it is present and leaves the value as it is when it is absent.
  void field(const char* key, std::int32_t& v);
  void field(const char* key, bool& v);
  void field(const char* key, double& v);
  void field(const char* key, std::string& v);
  void colour(const char* key, std::int32_t& v);  // "#RRGGBB" or the game's 0xBBGGRR number
  void choice(const char* key, std::int32_t& v, std::span<const Choice> choices);
  void ref(const char* key, std::int32_t& v, Kind kind);
  void code(const char* key, std::string& v, std::string_view fileHint);

  template <class T, class Fn>
  void list(const char* key, std::vector<T>& items, const T& def, Fn&& element) {
    const Json* value = take(key);
    if (!value) return;
    const Where where = at(key);
    expectArray(*value, where);
    items.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
      FieldReader sub(ctx_, expectObject((*value)[i], where.index(i)), where.index(i), folder_);
      element(sub, items.emplace_back(def));
      sub.finish();
    }
  }

  template <class Fn>
  void object(const char* key, Fn&& fn) {
    const Json* value = take(key);
    if (!value) return;
    FieldReader sub(ctx_, expectObject(*value, at(key)), at(key), folder_);
    fn(sub);
    sub.finish();
  }

  // For fields with a shape of their own: the raw value (marking the key as known), or null.
  const Json* take(const char* key);
  Where at(const char* key) const { return where_.key(key); }
  const Where& where() const { return where_; }
  const std::string& folder() const { return folder_; }
  BuildContext& context() { return ctx_; }
  void finish() const;

 private:
  BuildContext& ctx_;
  const Json& object_;
  Where where_;
  std::string folder_;
  std::set<std::string, std::less<>> known_;
};

// The files written next to one JSON file (code, pictures): `prefix` is their folder relative to
// the JSON file's folder. Without an output folder nothing is written and code stays inline.
class SideFiles {
 public:
  SideFiles(const OutputFolder* out, std::string jsonFolder, std::string prefix)
      : out_(out), jsonFolder_(std::move(jsonFolder)), prefix_(std::move(prefix)) {}

  bool writing() const { return out_ != nullptr; }
  // Writes the bytes under a name made from `hint` (unique within this set) and gives the path
  // relative to the JSON file's folder.
  std::string add(std::string_view hint, std::string_view extension, base::ByteView bytes);
  std::string addText(std::string_view hint, std::string_view extension, std::string_view cp1252);

 private:
  const OutputFolder* out_;
  std::string jsonFolder_;
  std::string prefix_;
  std::set<std::string> taken_;
};

// Multi-line code goes to a .tsl file of its own; a single line stays inline.
Json writeCodeValue(SideFiles& side, std::string_view code, std::string_view fileHint);

class FieldWriter {
 public:
  static constexpr bool reading = false;
  FieldWriter(const UnpackContext& ctx, SideFiles& side, Json& out) : ctx_(ctx), side_(side), out_(out) {}

  void field(const char* key, std::int32_t v) { out_[key] = v; }
  void field(const char* key, bool v) { out_[key] = v; }
  void field(const char* key, double v) { out_[key] = fromReal(v); }
  void field(const char* key, const std::string& v) { out_[key] = fromText(v); }
  void colour(const char* key, std::int32_t v);
  void choice(const char* key, std::int32_t v, std::span<const Choice> choices) { out_[key] = referChoice(choices, v); }
  void ref(const char* key, std::int32_t v, Kind kind) { out_[key] = ctx_.names[kind].refer(v); }
  void code(const char* key, const std::string& v, std::string_view fileHint) {
    out_[key] = writeCodeValue(side_, v, fileHint);
  }

  template <class T, class Fn>
  void list(const char* key, const std::vector<T>& items, const T& def, Fn&& element);

  template <class Fn>
  void object(const char* key, Fn&& fn) {
    Json sub = Json::object();
    FieldWriter w(ctx_, side_, sub);
    fn(w);
    out_[key] = std::move(sub);
  }

  Json& json() { return out_; }
  const UnpackContext& context() const { return ctx_; }
  SideFiles& side() { return side_; }

 private:
  const UnpackContext& ctx_;
  SideFiles& side_;
  Json& out_;
};

// Drops from `full` every field whose value equals the one in `defaults`, and nested objects left
// empty by that, so a written file holds only what differs from the defaults.
void pruneDefaults(Json& full, const Json& defaults);

// A record as a JSON object holding only its fields that differ from `def`.
template <class R, class Map>
Json writeFields(const UnpackContext& ctx, SideFiles& side, const R& r, const R& def, Map&& map) {
  Json full = Json::object();
  FieldWriter w(ctx, side, full);
  map(w, r);
  Json defaults = Json::object();
  SideFiles dry(nullptr, "", "");
  FieldWriter d(ctx, dry, defaults);
  map(d, def);
  pruneDefaults(full, defaults);
  return full;
}

template <class T, class Fn>
void FieldWriter::list(const char* key, const std::vector<T>& items, const T& def, Fn&& element) {
  Json array = Json::array();
  for (const T& item : items) array.push_back(writeFields(ctx_, side_, item, def, element));
  out_[key] = std::move(array);
}

}  // namespace tessaly::builder
