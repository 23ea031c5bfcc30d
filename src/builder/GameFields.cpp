/*
 * Reads and writes the game-wide fields of game.json into a GameFile. These cover the settings,
 * GUID, room order, library init code, constants, game information, included files, library and
 * the last id counters. readGameFields reads through a FieldReader, so unknown keys surface at the
 * caller's finish. readRoomOrder uses g.rooms and the names, which must already be filled.
 * writeGameFields mostly writes only what differs from defaults or from values the reader would
 * derive, and it leaves a null "resources" slot for the caller.
 */
#include "builder/GameFields.h"

#include <cstdio>

#include "builder/Pictures.h"
#include "builder/Text.h"

namespace tessaly::builder {

const char* const kLibraryName = "D3DX8.dll";

// These bytes are the default library image. readLibrary assigns them first, and writeLibrary
// compares against them so the file is only written when it differs.
base::Bytes placeholderLibrary() {
  static const std::string text = "Tessaly placeholder for the D3DX library; nothing is executed from it.\n";
  return base::Bytes(text.begin(), text.end());
}

namespace {

constexpr Choice kColorDepths[] = {{"unchanged", 0}, {"16bit", 1}, {"32bit", 2}};
constexpr Choice kResolutions[] = {{"unchanged", 0}, {"320x240", 1},   {"640x480", 2},  {"800x600", 3},
                                   {"1024x768", 4},  {"1280x1024", 5}, {"1600x1200", 6}};
constexpr Choice kFrequencies[] = {{"unchanged", 0}, {"60hz", 1}, {"70hz", 2}, {"85hz", 3}, {"100hz", 4}, {"120hz", 5}};
constexpr Choice kPriorities[] = {{"normal", 0}, {"high", 1}, {"highest", 2}};

// A settings image: a picture file (a .bmp is stored as it is, anything else as a bitmap made
// from it) or null for none.
void bitmap(FieldReader& io, const char* key, std::optional<base::Bytes>& v) {
  const Json* value = io.take(key);
  if (!value) return;
  if (value->is_null()) {
    v.reset();
    return;
  }
  const std::string path = joinPath(io.folder(), toText(*value, io.at(key)));
  // Only ".bmp" and ".BMP" are copied as they are. Any other extension, including mixed case, is
  // decoded and re-encoded as a bitmap.
  if (extensionOf(path) == ".bmp" || extensionOf(path) == ".BMP") v = io.context().files.readBytes(path, io.at(key));
  else v = encodeBitmap(readPicture(io.context(), path, io.at(key)));
}

void bitmap(FieldWriter& io, const char* key, const std::optional<base::Bytes>& v) {
  // An image is always written as a .bmp side file named after its key, whatever format it was
  // read from.
  io.json()[key] = v ? Json(io.side().add(key, ".bmp", *v)) : Json(nullptr);
}

template <class Io, class R>
void mapSettings(Io& io, R& s) {
  io.field("fullScreen", s.fullScreen);
  io.field("interpolate", s.interpolate);
  io.field("noBorder", s.noBorder);
  io.field("showCursor", s.showCursor);
  io.field("scaling", s.scaling);
  io.field("sizeable", s.sizeable);
  io.field("stayOnTop", s.stayOnTop);
  io.colour("colorOutsideRoom", s.colorOutsideRoom);
  io.field("setResolution", s.setResolution);
  io.choice("colorDepth", s.colorDepth, kColorDepths);
  io.choice("resolution", s.resolution, kResolutions);
  io.choice("frequency", s.frequency, kFrequencies);
  io.field("noButtons", s.noButtons);
  io.field("vsync", s.vsync);
  io.field("noScreenSaver", s.noScreenSaver);
  io.field("f4FullScreen", s.f4FullScreen);
  io.field("f1GameInfo", s.f1GameInfo);
  io.field("escapeEnds", s.escapeEnds);
  io.field("f5SaveF6Load", s.f5SaveF6Load);
  io.field("f9Screenshot", s.f9Screenshot);
  io.field("closeAsEscape", s.closeAsEscape);
  io.choice("priority", s.priority, kPriorities);
  io.field("freezeWhenInactive", s.freezeWhenInactive);
  io.field("showProgressBar", s.showProgressBar);
  // bitmap is chosen by overload rather than by Io::reading, because the reader and writer
  // versions take different parameter types.
  bitmap(io, "progressBackImage", s.progressBackImage);
  bitmap(io, "progressFrontImage", s.progressFrontImage);
  bitmap(io, "loadingImage", s.loadingImage);
  io.field("loadingImageTransparent", s.loadingImageTransparent);
  io.field("loadingAlpha", s.loadingAlpha);
  io.field("scaleProgressBar", s.scaleProgressBar);
  io.field("displayErrors", s.displayErrors);
  io.field("writeErrors", s.writeErrors);
  io.field("abortOnError", s.abortOnError);
  io.field("uninitializedAsZero", s.uninitializedAsZero);
}

// The 16 bytes in file order as hexadecimal, grouped 8-4-4-4-12 for reading; dashes are optional.
std::array<std::uint8_t, 16> readGuid(const Json& value, const Where& where) {
  std::string digits;
  for (char c : toText(value, where))
    if (c != '-' && c != '{' && c != '}') digits.push_back(c);
  std::array<std::uint8_t, 16> guid{};
  if (digits.size() != 32) where.fail("expected 32 hexadecimal digits");
  for (std::size_t i = 0; i < 16; ++i) {
    unsigned byte = 0;
    int used = 0;
    // Checking used == 2 rejects a pair where %2x stops after one digit, such as "0g".
    if (std::sscanf(digits.c_str() + i * 2, "%2x%n", &byte, &used) != 1 || used != 2) where.fail("expected 32 hexadecimal digits");
    guid[i] = static_cast<std::uint8_t>(byte);
  }
  return guid;
}

std::string guidText(const std::array<std::uint8_t, 16>& guid) {
  std::string text;
  for (std::size_t i = 0; i < 16; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", guid[i]);
    text += pair;
    // Dashes go after bytes 3, 5, 7 and 9, which gives the 8-4-4-4-12 groups in lowercase.
    // readGuid accepts this form back.
    if (i == 3 || i == 5 || i == 7 || i == 9) text += '-';
  }
  return text;
}

// All rooms in index order unless game.json gives the order; a game needs at least one room.
void readRoomOrder(FieldReader& io, format::GameFile& g) {
  if (const Json* order = io.take("roomOrder")) {
    const Where where = io.at("roomOrder");
    for (std::size_t i = 0; i < expectArray(*order, where).size(); ++i)
      g.roomOrder.push_back(resolveRef(io.context().names, Kind::Room, (*order)[i], where.index(i)));
  } else {
    // Without "roomOrder", every filled room slot is listed in index order, so the rooms must be
    // loaded before this runs.
    for (std::size_t i = 0; i < g.rooms.slots.size(); ++i)
      if (g.rooms.slots[i].record) g.roomOrder.push_back(static_cast<std::int32_t>(i));
  }
  // An explicit empty list fails just as a game with no rooms does.
  if (g.roomOrder.empty()) io.at("roomOrder").fail("a game needs at least one room");
}

Json writeRoomOrder(const Names& names, const std::vector<std::int32_t>& order) {
  Json list = Json::array();
  for (std::int32_t room : order) list.push_back(names[Kind::Room].refer(room));
  return list;
}

void readLibrary(FieldReader& io, format::GameFile& g) {
  // The defaults are set before the optional object is read, so a missing "library" or a missing
  // key inside it keeps them.
  g.libraryName = kLibraryName;
  g.libraryImage = placeholderLibrary();
  io.object("library", [&](FieldReader& lib) {
    lib.field("name", g.libraryName);
    if (const Json* file = lib.take("file"))
      g.libraryImage = io.context().files.readBytes(toText(*file, lib.at("file")), lib.at("file"));
  });
}

void writeLibrary(FieldWriter& io, const format::GameFile& g) {
  Json lib = Json::object();
  if (g.libraryName != kLibraryName) lib["name"] = fromText(g.libraryName);
  // The library image is written only when it differs from the placeholder, and then as
  // "library.bin" in the side files.
  if (g.libraryImage != placeholderLibrary()) lib["file"] = io.side().add("library", ".bin", g.libraryImage);
  if (!lib.empty()) io.json()["library"] = std::move(lib);
}

template <class Io, class R>
void mapConstant(Io& io, R& c) {
  io.field("name", c.name);
  io.field("value", c.value);
}

template <class Io, class R>
void mapGameInfo(Io& io, R& info) {
  io.colour("color", info.backgroundColor);
  io.field("inGameWindow", info.showInGameWindow);
  io.field("caption", info.caption);
  io.field("left", info.left);
  io.field("top", info.top);
  io.field("width", info.width);
  io.field("height", info.height);
  io.field("border", info.showBorder);
  io.field("sizeable", info.sizeable);
  io.field("stayOnTop", info.stayOnTop);
  io.field("freeze", info.freezeGame);
  if constexpr (Io::reading) {
    // The text is read as a string or {"file": ...}.
    io.code("text", info.text, "");
  } else if (!info.text.empty()) {
    // Non-empty text is always written to a .rtf side file, even a single line, unlike
    // writeCodeValue.
    io.json()["text"] = Json{{"file", io.side().addText("info", ".rtf", info.text)}};
  }
}

constexpr Choice kExportKinds[] = {{"none", 0}, {"temporary", 1}, {"working", 2}, {"folder", 3}};

template <class Io, class R>
void mapIncludedOptions(Io& io, R& f) {
  io.field("name", f.fileName);
  io.choice("export", f.exportKind, kExportKinds);
  io.field("folder", f.exportFolder);
  io.field("overwrite", f.overwrite);
  io.field("freeAfterExport", f.freeAfterExport);
  io.field("removeAtEnd", f.removeAtEnd);
  io.field("sourcePath", f.sourcePath);
  io.field("size", f.size);
  io.field("hasData", f.hasData);
  io.field("stored", f.stored);
}

// "file" gives the contents (null: none); name, size and the data flags follow from it unless
// given, so only unpacked games that recorded something else need them.
format::IncludedFileRecord includedFromFile(FieldReader& io) {
  format::IncludedFileRecord f;
  const Json* file = io.take("file");
  if (!file) io.at("file").fail("missing; give the file or null");
  if (!file->is_null()) {
    const std::string path = toText(*file, io.at("file"));
    f.data = io.context().files.readBytes(path, io.at("file"));
    // The fields are derived from the file first, and mapIncludedOptions may then override them.
    // For example, "data/a.dat" with 120 bytes gives the name "a.dat", size 120, and hasData and
    // stored both true.
    f.fileName = std::filesystem::path(path).filename().string();
    f.hasData = f.stored = true;
    f.size = static_cast<std::int32_t>(f.data.size());
  }
  mapIncludedOptions(io, f);
  return f;
}

Json includedToJson(FieldWriter& io, const format::IncludedFileRecord& f) {
  // implied repeats what includedFromFile derives from the file and serves as the defaults, so
  // only options that differ from it are written.
  format::IncludedFileRecord implied;
  Json json = Json::object();
  // A record marked hasData and stored gets a file even when its data is empty, which keeps those
  // flags implied.
  if (!f.data.empty() || (f.hasData && f.stored)) {
    const std::string path = io.side().add(encodeText(f.fileName), "", f.data);
    json["file"] = path;
    // The implied name comes from the path that add returned. If add renamed the file to something
    // like "a_2.dat", the real name differs from it and is written.
    implied.fileName = decodeText(std::filesystem::path(path).filename().string(), {});
    implied.hasData = implied.stored = true;
    implied.size = static_cast<std::int32_t>(f.data.size());
  } else {
    json["file"] = nullptr;
  }
  // The pruned options are merged after "file" into the same object.
  json.update(writeFields(io.context(), io.side(), f, implied, [](auto& w, auto& r) { mapIncludedOptions(w, r); }));
  return json;
}

std::int32_t highestOr(const IdSequence& ids, const Json* given, const Where& where) {
  // When a value is given it takes priority; otherwise the highest id counted for that sequence is
  // used.
  return given ? toInt(*given, where) : ids.highest;
}

}  // namespace

void readGameFields(FieldReader& io, format::GameFile& g, const IdCounters& ids) {
  io.field("gameId", g.gameId);
  if (const Json* guid = io.take("guid")) g.guid = readGuid(*guid, io.at("guid"));
  io.field("debugMode", g.debugMode);
  io.object("settings", [&](FieldReader& s) { mapSettings(s, g.settings); });
  readRoomOrder(io, g);
  if (const Json* code = io.take("libraryInitCode")) {
    const Where where = io.at("libraryInitCode");
    for (std::size_t i = 0; i < expectArray(*code, where).size(); ++i)
      g.libraryInitCode.push_back(readTextValue(io.context(), (*code)[i], where.index(i), io.folder()));
  }
  io.list("constants", g.constants, format::ConstantRecord{}, [](auto& c, auto& r) { mapConstant(c, r); });
  io.object("gameInformation", [&](FieldReader& info) { mapGameInfo(info, g.gameInfo); });
  if (const Json* files = io.take("includedFiles")) {
    const Where where = io.at("includedFiles");
    for (std::size_t i = 0; i < expectArray(*files, where).size(); ++i) {
      FieldReader file(io.context(), expectObject((*files)[i], where.index(i)), where.index(i), io.folder());
      g.includedFiles.push_back(includedFromFile(file));
      file.finish();
    }
  }
  readLibrary(io, g);
  // take marks the key as known even when it is absent, and at only builds its location for a
  // possible error.
  g.lastInstanceId = highestOr(ids.instances, io.take("lastInstanceId"), io.at("lastInstanceId"));
  g.lastTileId = highestOr(ids.tiles, io.take("lastTileId"), io.at("lastTileId"));
}

void writeGameFields(FieldWriter& io, const format::GameFile& g, const IdCounters& ids) {
  Json& json = io.json();
  json["gameId"] = g.gameId;
  // gameId and guid are always written, while the flags and sections after them are written only
  // when needed.
  json["guid"] = guidText(g.guid);
  if (g.debugMode) json["debugMode"] = true;
  Json settings = writeFields(io.context(), io.side(), g.settings, format::GameSettings{},
                              [](auto& w, auto& s) { mapSettings(w, s); });
  if (!settings.empty()) json["settings"] = std::move(settings);
  json["resources"] = nullptr;  // its place; the caller fills it
  json["roomOrder"] = writeRoomOrder(io.context().names, g.roomOrder);
  if (!g.libraryInitCode.empty()) {
    Json code = Json::array();
    for (std::size_t i = 0; i < g.libraryInitCode.size(); ++i)
      code.push_back(writeCodeValue(io.side(), g.libraryInitCode[i], "init_" + std::to_string(i)));
    json["libraryInitCode"] = std::move(code);
  }
  if (!g.constants.empty()) {
    // io.list writes straight into the same json object as the surrounding fields.
    io.list("constants", g.constants, format::ConstantRecord{}, [](auto& c, auto& r) { mapConstant(c, r); });
  }
  Json info = writeFields(io.context(), io.side(), g.gameInfo, format::GameInfoRecord{},
                          [](auto& w, auto& r) { mapGameInfo(w, r); });
  if (!info.empty()) json["gameInformation"] = std::move(info);
  if (!g.includedFiles.empty()) {
    // Included files go to an "included/" side folder, with paths such as "included/a.dat". The
    // FieldWriter here only carries that side-file set.
    SideFiles included(&io.context().out, "", "included/");
    FieldWriter files(io.context(), included, json);
    Json list = Json::array();
    for (const auto& f : g.includedFiles) list.push_back(includedToJson(files, f));
    json["includedFiles"] = std::move(list);
  }
  writeLibrary(io, g);
  // The counters are written only when they differ from the highest id counted, which mirrors
  // highestOr when reading.
  if (g.lastInstanceId != ids.instances.highest) json["lastInstanceId"] = g.lastInstanceId;
  if (g.lastTileId != ids.tiles.highest) json["lastTileId"] = g.lastTileId;
}

}  // namespace tessaly::builder
