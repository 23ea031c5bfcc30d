/*
 * Script functions for the game's included files, each taking the file's exact name as the first
 * argument. When no file has that name, the function reports its message and leaves the result
 * untouched. Otherwise it exports the file to its usual place, exports it to the path given as the
 * second argument, or drops its data.
 */
#include "files/FileArguments.h"

namespace tessaly::files {

namespace {

// find gives -1 for no match and get turns -1 into nullptr, so this one null check covers both
// cases.
CDataFile* includedArg(Call& call, const char* message) {
  IncludedFiles& table = filesOf(call).included;
  if (CDataFile* file = table.get(table.find(textArg(call, 0)))) return file;
  report(call, message);
  return nullptr;
}

void export_include_file(Call& call, RValue& result) {
  // Export's own secure-mode refusals reach the script through the report lambda. The result is 1
  // when the file was written and 0 otherwise.
  if (CDataFile* file = includedArg(call, "Trying to export non-existing file."))
    result.setReal(filesOf(call).included.Export(*file, exportPlaces(call.rt),
                                                 [&](std::string_view m) { report(call, std::string(m)); })
                       ? 1
                       : 0);
}

void export_include_file_location(Call& call, RValue& result) {
  // In secure mode the call is refused before any lookup, so the result stays unset.
  if (secureMode(call)) return report(call, "In secure mode you cannot export a file to a location.");
  if (CDataFile* file = includedArg(call, "Trying to export non-existing file."))
    result.setReal(IncludedFiles::ExportTo(*file, pathArg(call, 1)) ? 1 : 0);
}

void discard_include_file(Call& call, RValue&) {
  if (CDataFile* file = includedArg(call, "Trying to discard non-existing file."))
    IncludedFiles::Discard(*file);
}

constexpr script::FunctionSpec kFunctions[] = {
    {"export_include_file", export_include_file, 1},
    {"export_include_file_location", export_include_file_location, 2},
    {"discard_include_file", discard_include_file, 1},
};

}  // namespace

std::span<const script::FunctionSpec> includedFileFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
