/*
 * Sets up and tears down the file subsystem of a runtime. installFiles creates the Files state,
 * decides secure mode from the options or the key store, and registers the function families.
 * shutdownFiles writes the INI file back, closes the binaries, text files and the search, and
 * removes exported included files. Everything else reaches the state through files(), which
 * dereferences rt.files without a check, so it must run after installFiles.
 */
#include "files/Files.h"

#include <cctype>
#include <cstdlib>

#include "files/FileArguments.h"

namespace tessaly::files {

namespace {

constexpr std::string_view kPreferencesKey = "\\Software\\Tessaly\\Version 8\\Preferences";

// A preference set by hand may be a binary number or a word; both count.
bool truthOf(const platform::KeyValue& value) {
  // A value that reads as a number counts as true from 0.5 up. Binary data counts when any byte is
  // non-zero. Text counts when it is "true", "yes" or a number from 0.5 up.
  if (const auto real = value.asReal()) return *real >= 0.5;
  if (value.kind == platform::KeyValue::Kind::Binary)
    return value.data.find_first_not_of('\0') != std::string::npos;
  std::string word = value.data;
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word == "true" || word == "yes" || std::atof(word.c_str()) >= 0.5;
}

}  // namespace

Files& files(Runtime& rt) {
  return *rt.files;
}

ExportPlaces exportPlaces(Runtime& rt) {
  const world::World& w = world::world(rt);
  return {w.tempDirectory, w.secureMode};
}

bool securePreference(const platform::KeyStore& keys) {
  using platform::KeyRoot;
  const auto warning = keys.read(KeyRoot::CurrentUser, kPreferencesKey, "Warning");
  if (!warning || !truthOf(*warning)) return false;
  const auto running = keys.read(KeyRoot::CurrentUser, kPreferencesKey, "TessalyRunning");
  return !running || truthOf(*running);
}

void installFiles(Runtime& rt, FilesOptions options) {
  rt.files = runtime::makeState<Files>(std::move(options));
  Files& f = *rt.files;
  world::World& w = world::world(rt);
  // When forceSecure is set, || stops there and the key store is never read.
  w.secureMode = f.options.forceSecure || securePreference(f.keys);
  w.programDirectory = f.options.programDirectory.string();
  for (auto family : {binaryFileFunctions(), textFileFunctions(), fileSystemFunctions(), fileNameFunctions(),
                      includedFileFunctions(), programFunctions(), registryFunctions(), iniFunctions()})
    rt.functions.registerFamily(family);
}

void ExtractIncludedFiles(Runtime& rt, std::vector<CDataFile> list) {
  Files& f = files(rt);
  f.included.load(std::move(list));
  f.included.ExportAllAtStart(exportPlaces(rt),
                              [&rt](std::string_view m) { script::ShowError(rt, m, false); });
}

void closeIni(Files& f) {
  if (f.ini) f.ini->file.save(f.ini->path);
  f.ini.reset();
}

void shutdownFiles(Runtime& rt) {
  if (!rt.files) return;
  Files& f = files(rt);
  closeIni(f);
  for (auto& b : f.binaries) b.reset();
  for (TextFile& t : f.texts) t.close();
  f.legacy.close();
  f.search.close();
  f.included.RemoveAllAtEnd(exportPlaces(rt));
}

}  // namespace tessaly::files
