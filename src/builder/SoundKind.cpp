/*
 * Converts sounds between their record form and a JSON file with one data file beside it. The
 * kind, volume, pan and preload go through the shared mapSettings template. Effects, the data file
 * and the stored file type and name are handled by hand, so the JSON can leave out anything that
 * follows from the data file's own name.
 */
#include <algorithm>

#include "builder/Kinds.h"

namespace tessaly::builder {

namespace {

constexpr Choice kSoundKinds[] = {{"normal", 0}, {"background", 1}, {"3d", 2}, {"multimedia", 3}};
constexpr Choice kEffects[] = {{"chorus", 1},      {"echo", 2},       {"flanger", 4},
                               {"gargle", 8},      {"reverb", 16},    {"compressor", 32},
                               {"equalizer", 64},  {"distortion", 128}, {"i3dl2reverb", 256}};

// Effects are a list of names, or the bit set as a number.
std::int32_t readEffects(const Json& value, const Where& where) {
  if (value.is_number_integer()) return toInt(value, where);
  std::int32_t bits = 0;
  // Each name adds its bit, e.g. ["echo", "reverb"] gives 2 | 16 = 18.
  for (std::size_t i = 0; i < expectArray(value, where).size(); ++i) bits |= resolveChoice(kEffects, value[i], where.index(i));
  return bits;
}

Json writeEffects(std::int32_t bits) {
  Json names = Json::array();
  std::int32_t known = 0;
  for (const Choice& c : kEffects)
    if (bits & c.value) {
      names.push_back(c.name);
      known |= c.value;
    }
  // If any set bit has no name, the whole set is written as a number instead: 18 gives ["echo",
  // "reverb"], but 514 gives 514.
  return known == bits ? names : Json(bits);
}

template <class Io, class R>
void mapSettings(Io& io, R& r) {
  io.choice("kind", r.kind, kSoundKinds);
  io.field("volume", r.volume);
  io.field("pan", r.pan);
  io.field("preload", r.preload);
}

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Without "file", the one file named NAME.* beside the JSON file holds the sound.
std::string findSoundFile(const BuildContext& ctx, const ResourceEntry& entry, const Where& where) {
  std::vector<std::string> found;
  for (const std::string& name : ctx.files.list(entry.folder, ""))
    if (name.starts_with(entry.stem + ".") && name != entry.stem + ".json") found.push_back(name);
  if (found.empty()) where.fail("no sound file " + entry.sideFile(".*") + " found; name one, or give null for none");
  if (found.size() > 1) where.fail("several files " + entry.sideFile(".*") + " found; name the sound file");
  return found.front();
}

}  // namespace

format::SoundRecord readSound(BuildContext& ctx, const ResourceEntry& entry) {
  return readResourceJson(ctx, entry, format::SoundRecord{}, [&](FieldReader& io, format::SoundRecord& r) {
    mapSettings(io, r);
    if (const Json* effects = io.take("effects")) r.effects = readEffects(*effects, io.at("effects"));
    const Json* file = io.take("file");
    std::string path;
    // Without "file" the data file is searched for; null means the sound has no data; a string is
    // a path relative to the JSON file's folder.
    if (!file) path = findSoundFile(ctx, entry, io.at("file"));
    else if (!file->is_null()) path = toText(*file, io.at("file"));
    if (!path.empty()) {
      const std::string full = joinPath(io.folder(), path);
      r.data = ctx.files.readBytes(full, io.at("file"));
      r.fileType = extensionOf(full);
      r.fileName = baseName(full);
    }
    // These are read after the values derived from the path, so explicit "fileType" and "fileName"
    // entries take their place.
    io.field("fileType", r.fileType);
    io.field("fileName", r.fileName);
  });
}

void writeSound(const UnpackContext& ctx, const ResourceEntry& entry, const format::SoundRecord& r) {
  // An empty side folder puts the data file directly beside the JSON file.
  SideFiles side(&ctx.out, entry.folder, "");
  Json json = writeFields(ctx, side, r, format::SoundRecord{}, [](auto& io, auto& s) { mapSettings(io, s); });
  if (r.effects != 0) json["effects"] = writeEffects(r.effects);
  std::string path;
  if (r.data) {
    // The stored extension is kept only if it is '.' followed by 1 to 9 letters or digits, and is
    // not ".json", which would clash with the main file; otherwise the data is saved as ".bin".
    const bool plainType = r.fileType != ".json" && r.fileType.size() >= 2 && r.fileType.size() <= 10 && r.fileType[0] == '.' &&
                           std::all_of(r.fileType.begin() + 1, r.fileType.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    path = side.add(entry.stem, plainType ? r.fileType : ".bin", *r.data);
    json["file"] = path;
  } else {
    json["file"] = nullptr;
  }
  // fileType and fileName are written only when they differ from what reading would derive from
  // the saved path, e.g. a stored ".json" saved as "shot.bin" writes "fileType": ".json".
  if (r.fileType != (path.empty() ? "" : extensionOf(path))) json["fileType"] = fromText(r.fileType);
  if (r.fileName != (path.empty() ? "" : baseName(path))) json["fileName"] = fromText(r.fileName);
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
