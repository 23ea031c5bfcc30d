/*
 * Script functions over the single open INI file held in the files state. ini_open closes any open
 * file and loads the named one. The read, write, change and delete functions report an error and
 * leave the result unset when no file is open. Numbers are read with parseIniReal and written with
 * formatIniReal.
 */
#include "files/FileArguments.h"
#include "files/RealText.h"

namespace tessaly::files {

namespace {

IniFile* iniArg(Call& call, const char* message) {
  std::optional<OpenIni>& ini = filesOf(call).ini;
  if (ini) return &ini->file;
  report(call, message);
  return nullptr;
}
IniFile* reading(Call& call) {
  return iniArg(call, "Trying to read from undefined INI file");
}
IniFile* writing(Call& call) {
  return iniArg(call, "Trying to write to undefined INI file");
}
IniFile* changing(Call& call) {
  return iniArg(call, "Trying to change undefined INI file");
}

void ini_open(Call& call, RValue&) {
  const std::string_view name = textArg(call, 0);
  // The name is checked before anything is closed, so after a refusal the previous file stays
  // open.
  if (platform::namesAFolder(name))
    return report(call, "INI files must be located in the same directory as the program");
  closeIni(files(call.rt));
  const std::filesystem::path path = pathArg(call, 0);
  // A missing file loads as empty.
  filesOf(call).ini = OpenIni{path, IniFile::load(path)};
}

void ini_close(Call& call, RValue&) {
  closeIni(filesOf(call));
}

void ini_read_string(Call& call, RValue& result) {
  if (const IniFile* ini = reading(call)) {
    if (const auto value = ini->read(textArg(call, 0), textArg(call, 1)))
      setText(result, *value);
    else
      result = call.args[2];
  }
}

void ini_read_real(Call& call, RValue& result) {
  if (const IniFile* ini = reading(call)) {
    const auto value = ini->read(textArg(call, 0), textArg(call, 1));
    // The default is taken as a real. A found value's text is parsed only up to its first
    // non-number character, so "12abc" reads as 12.
    result.setReal(value ? parseIniReal(*value) : realArg(call, 2));
  }
}

void ini_write_string(Call& call, RValue&) {
  if (IniFile* ini = writing(call)) ini->write(textArg(call, 0), textArg(call, 1), textArg(call, 2));
}

void ini_write_real(Call& call, RValue&) {
  if (IniFile* ini = writing(call))
    ini->write(textArg(call, 0), textArg(call, 1), formatIniReal(realArg(call, 2)));
}

void ini_key_exists(Call& call, RValue& result) {
  if (const IniFile* ini = reading(call))
    result.setReal(ini->keyExists(textArg(call, 0), textArg(call, 1)) ? 1 : 0);
}

void ini_section_exists(Call& call, RValue& result) {
  if (const IniFile* ini = reading(call)) result.setReal(ini->sectionExists(textArg(call, 0)) ? 1 : 0);
}

// Deletions use the "change" message, and deleting a missing key or section does nothing.
void ini_key_delete(Call& call, RValue&) {
  if (IniFile* ini = changing(call)) ini->deleteKey(textArg(call, 0), textArg(call, 1));
}

void ini_section_delete(Call& call, RValue&) {
  if (IniFile* ini = changing(call)) ini->deleteSection(textArg(call, 0));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"ini_open", ini_open, 1},
    {"ini_close", ini_close, 0},
    {"ini_read_string", ini_read_string, 3},
    {"ini_read_real", ini_read_real, 3},
    {"ini_write_string", ini_write_string, 3},
    {"ini_write_real", ini_write_real, 3},
    {"ini_key_exists", ini_key_exists, 2},
    {"ini_section_exists", ini_section_exists, 1},
    {"ini_key_delete", ini_key_delete, 2},
    {"ini_section_delete", ini_section_delete, 1},
};

}  // namespace

std::span<const script::FunctionSpec> iniFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
