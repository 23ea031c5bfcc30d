/*
 * Reads and writes extension packages. A package's JSON lists its files, and each file carries
 * functions and constants, with its contents kept as side files. mapFile, mapFunction and
 * mapConstant each describe their fields once for both directions. readExtension adds the loading
 * of contents on top of them, and writeExtension adds the writing of contents and the rule for
 * externalName. A file whose kind equals kExtensionFileWithoutContents carries no contents in
 * either direction.
 */
#include <algorithm>

#include "builder/Kinds.h"
#include "builder/Text.h"

namespace tessaly::builder {

namespace {

using format::ExtensionFile;
using format::ExtensionFunction;

constexpr Choice kFileKinds[] = {{"library", 1}, {"script", 2}, {"placeholder", 3}, {"other", 4}};
constexpr Choice kConventions[] = {{"cdecl", format::kExtensionCdecl}, {"stdcall", 11}};
constexpr Choice kTypes[] = {{"string", format::kExtensionTypeString}, {"real", format::kExtensionTypeReal}};

// Argument types are listed from the first; the slots left out are real.
void readArgumentTypes(FieldReader& io, ExtensionFunction& f) {
  const Json* types = io.take("argumentTypes");
  if (!types) return;
  const Where where = io.at("argumentTypes");
  // Any more entries than kExtensionArgumentSlots fail before a slot is written.
  if (expectArray(*types, where).size() > format::kExtensionArgumentSlots) where.fail("at most 17 entries");
  for (std::size_t i = 0; i < types->size(); ++i) f.argumentTypes[i] = resolveChoice(kTypes, (*types)[i], where.index(i));
}

void writeArgumentTypes(FieldWriter& io, const ExtensionFunction& f) {
  std::size_t used = f.argumentTypes.size();
  while (used > 0 && f.argumentTypes[used - 1] == format::kExtensionTypeReal) --used;
  Json types = Json::array();
  for (std::size_t i = 0; i < used; ++i) types.push_back(referChoice(kTypes, f.argumentTypes[i]));
  io.json()["argumentTypes"] = std::move(types);
}

template <class Io, class R>
void mapFunction(Io& io, R& f) {
  io.field("name", f.name);
  io.field("externalName", f.externalName);
  io.choice("callingConvention", f.callingConvention, kConventions);
  io.field("id", f.id);
  io.field("argumentCount", f.argumentCount);
  if constexpr (Io::reading) readArgumentTypes(io, f);
  else writeArgumentTypes(io, f);
  io.choice("resultType", f.resultType, kTypes);
}

template <class Io, class R>
void mapConstant(Io& io, R& c) {
  io.field("name", c.name);
  io.field("value", c.value);
}

template <class Io, class R>
void mapFile(Io& io, R& f) {
  io.field("name", f.fileName);
  io.choice("kind", f.kind, kFileKinds);
  io.field("init", f.initializationFunction);
  io.field("final", f.finalizationFunction);
  io.list("functions", f.functions, ExtensionFunction{}, [](auto& e, auto& x) {
    mapFunction(e, x);
    // An external name left out is the function's name; one given, even empty, is kept.
    if constexpr (std::decay_t<decltype(e)>::reading)
      if (!e.take("externalName")) x.externalName = x.name;
  });
  io.list("constants", f.constants, format::ExtensionConstant{}, [](auto& e, auto& x) { mapConstant(e, x); });
}

bool storesContents(const ExtensionFile& f) { return f.kind != format::kExtensionFileWithoutContents; }

}  // namespace

// A package lists its files; each file's contents are read from NAME/<file name> unless
// "contents" names another file.
format::ExtensionPackageRecord readExtension(BuildContext& ctx, const ResourceEntry& entry) {
  format::ExtensionPackageRecord initial;
  initial.name = entry.name;
  initial.folderName = entry.name;
  // name and folderName start as the entry name, so a missing "folder" means the folder equals the
  // resource name.
  return readResourceJson(ctx, entry, initial, [&](FieldReader& io, format::ExtensionPackageRecord& p) {
    io.field("folder", p.folderName);
    io.field("seed", p.seed);
    io.list("files", p.files, ExtensionFile{}, [&](FieldReader& e, ExtensionFile& f) {
      mapFile(e, f);
      const Json* contents = e.take("contents");
      if (!storesContents(f)) {
        if (contents) e.at("contents").fail("a placeholder file has no contents");
        return;
      }
      // A path given in "contents" is relative to the JSON folder. Otherwise the contents are
      // expected at the side folder plus the file's name.
      const std::string path = contents ? joinPath(e.folder(), toText(*contents, e.at("contents")))
                                        : joinPath(e.folder(), entry.sideFolder() + f.fileName);
      f.contents = ctx.files.readBytes(path, e.at("contents"));
    });
  });
}

void writeExtension(const UnpackContext& ctx, const ResourceEntry& entry, const format::ExtensionPackageRecord& p) {
  // The prefix is the side folder, so paths returned by add already include it.
  SideFiles sub(&ctx.out, entry.folder, entry.sideFolder());
  Json json = Json::object();
  // The folder is written only when it differs, which mirrors the starting value used when
  // reading.
  if (p.folderName != p.name) json["folder"] = fromText(p.folderName);
  if (p.seed != 0) json["seed"] = p.seed;
  Json files = Json::array();
  for (const ExtensionFile& f : p.files) {
    Json item = writeFields(ctx, sub, f, ExtensionFile{}, [](auto& io, auto& x) { mapFile(io, x); });
    for (std::size_t i = 0; i < f.functions.size(); ++i) {
      Json& fn = item["functions"][i];
      // Pruning against the default drops an empty externalName. It is put back here whenever it
      // differs from the name, so a name "f" with externalName "" writes "" explicitly.
      if (f.functions[i].externalName == f.functions[i].name) fn.erase("externalName");
      else fn["externalName"] = fromText(f.functions[i].externalName);
    }
    if (storesContents(f)) {
      const std::string path = sub.add(encodeText(f.fileName), "", f.contents);
      // add may change the name by replacing unsafe characters or adding a suffix such as "_2". In
      // that case "contents" records the real path.
      if (path != entry.sideFolder() + encodeText(f.fileName)) item["contents"] = path;
    }
    files.push_back(std::move(item));
  }
  json["files"] = std::move(files);
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
