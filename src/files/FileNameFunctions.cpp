/*
 * Splits Windows-style game file names into name, path, folder, drive and extension by their text
 * alone, without touching the file system. Each function finds a cut point with nameStart or
 * extensionStart and returns the part of the argument on one side of it.
 */
#include "files/FileArguments.h"

namespace tessaly::files {

namespace {

// Game names are Windows names: `\`, `/` and a drive's `:` all end a folder part.
constexpr std::string_view kSeparators = "\\/:";

bool isSlash(char c) {
  return c == '\\' || c == '/';
}

std::size_t nameStart(std::string_view name) {
  const std::size_t cut = name.find_last_of(kSeparators);
  // For "C:\games\save.dat" the last separator is at 8, so the name starts at 9. With no
  // separator, the whole text is the name.
  return cut == std::string_view::npos ? 0 : cut + 1;
}

std::size_t extensionStart(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  // A dot before the name's start belongs to a folder, as in "a.b\c". Such a name has no
  // extension, so the extension is empty.
  return dot == std::string_view::npos || dot < nameStart(name) ? name.size() : dot;
}

void filename_name(Call& call, RValue& result) {
  const std::string_view name = textArg(call, 0);
  setText(result, name.substr(nameStart(name)));
}

void filename_path(Call& call, RValue& result) {
  const std::string_view name = textArg(call, 0);
  setText(result, name.substr(0, nameStart(name)));
}

void filename_dir(Call& call, RValue& result) {
  std::string_view dir = textArg(call, 0);
  dir = dir.substr(0, nameStart(dir));
  // The separator goes, except where it is the root: "\" and "C:\" stay as they are.
  if (dir.size() > 1 && isSlash(dir.back()) && !isSlash(dir[dir.size() - 2]) && dir[dir.size() - 2] != ':')
    dir.remove_suffix(1);
  setText(result, dir);
}

void filename_drive(Call& call, RValue& result) {
  const std::string_view name = textArg(call, 0);
  if (name.size() >= 2 && name[1] == ':') return setText(result, name.substr(0, 2));
  if (name.size() >= 2 && isSlash(name[0]) && isSlash(name[1])) {
    // \\server\share: up to the separator after the share's name.
    std::size_t end = name.find_first_of("\\/", 2);
    // The cut comes at the second separator after the leading pair, so "\\srv\share\x" stops
    // before "\x". When either separator is missing, npos keeps the whole text.
    if (end != std::string_view::npos) end = name.find_first_of("\\/", end + 1);
    return setText(result, name.substr(0, end));
  }
  setText(result, "");
}

void filename_ext(Call& call, RValue& result) {
  const std::string_view name = textArg(call, 0);
  setText(result, name.substr(extensionStart(name)));
}

void filename_change_ext(Call& call, RValue& result) {
  const std::string_view name = textArg(call, 0);
  // The new extension replaces everything from the dot onward, so it must bring its own dot:
  // "a.txt" with ".dat" gives "a.dat".
  setText(result, std::string(name.substr(0, extensionStart(name))) + std::string(textArg(call, 1)));
}

constexpr script::FunctionSpec kFunctions[] = {
    {"filename_name", filename_name, 1}, {"filename_path", filename_path, 1},
    {"filename_dir", filename_dir, 1},   {"filename_drive", filename_drive, 1},
    {"filename_ext", filename_ext, 1},   {"filename_change_ext", filename_change_ext, 2},
};

}  // namespace

std::span<const script::FunctionSpec> fileNameFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
