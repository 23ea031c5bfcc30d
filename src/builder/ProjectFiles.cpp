/*
 * Reads and writes files under a project's root folder, with every path given relative to that
 * root. ProjectFiles checks for a file, reads it as bytes and decodes it as text or JSON, and
 * reports a missing or unreadable file through the Where of the field that asked for it.
 * OutputFolder does the reverse: it encodes text or JSON to bytes and writes them, creating parent
 * folders first. The path helpers normalize to '/' so paths read the same way they appear in
 * errors.
 */
#include "builder/ProjectFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "builder/Text.h"

namespace tessaly::builder {

namespace fs = std::filesystem;

std::string joinPath(std::string_view folder, std::string_view relative) {
  // lexically_normal folds "." and ".." without touching the disk, e.g. ("objects", "../a.png")
  // gives "a.png".
  if (folder.empty()) return fs::path(relative).lexically_normal().generic_string();
  return (fs::path(folder) / fs::path(relative)).lexically_normal().generic_string();
}

std::string parentOf(std::string_view path) { return fs::path(path).parent_path().generic_string(); }
std::string stemOf(std::string_view path) { return fs::path(path).stem().string(); }
std::string extensionOf(std::string_view path) { return fs::path(path).extension().string(); }

bool ProjectFiles::exists(const std::string& path) const {
  std::error_code ec;
  // The error_code overload turns an inaccessible path into false instead of throwing; a directory
  // also counts as absent.
  return fs::is_regular_file(root_ / path, ec);
}

base::Bytes ProjectFiles::readBytes(const std::string& path, const Where& from) const {
  // Checking existence first lets the message for a missing file name the field that referred to
  // it.
  if (!exists(path)) from.fail("file " + path + " not found");
  std::ifstream in(root_ / path, std::ios::binary);
  base::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only badbit counts as a failure, because reaching the end of the file is the expected way the
  // read stops.
  if (in.bad()) from.fail("cannot read " + path);
  return bytes;
}

std::string ProjectFiles::readText(const std::string& path, const Where& from) const {
  const base::Bytes bytes = readBytes(path, from);
  // Decoding errors are reported against the file itself, with an empty field.
  return decodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {path, ""});
}

Json ProjectFiles::readJson(const std::string& path, const Where& from) const {
  const base::Bytes bytes = readBytes(path, from);
  return parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

std::vector<std::string> ProjectFiles::list(const std::string& folder, std::string_view extension) const {
  std::vector<std::string> names;
  std::error_code ec;
  // On error the error_code overload yields the end iterator, so a missing folder gives an empty
  // list.
  for (const auto& entry : fs::directory_iterator(root_ / folder, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    // The name must be longer than the extension, so a file named just ".json" is skipped; with an
    // empty extension every file passes.
    if (name.size() > extension.size() && name.ends_with(extension)) names.push_back(name);
  }
  // std::string ordering compares bytes, so the result does not depend on the order the directory
  // returns entries in.
  std::sort(names.begin(), names.end());
  return names;
}

void OutputFolder::writeBytes(const std::string& path, base::ByteView bytes) const {
  const fs::path full = root_ / path;
  std::error_code ec;
  // Errors from creating the folders are ignored here; if the folder is missing, the open fails
  // and the stream check below catches it.
  fs::create_directories(full.parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes a failed final flush count as a write failure too.
  out.close();
  if (!out) throw ProjectError(path, "", "cannot write the file");
}

void OutputFolder::writeText(const std::string& path, std::string_view cp1252) const {
  // encodeText converts the in-memory text to the UTF-8 bytes that go to disk, the inverse of
  // readText's decodeText.
  const std::string utf8 = encodeText(cp1252);
  writeBytes(path, base::ByteView(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

void OutputFolder::writeJson(const std::string& path, const Json& value) const {
  const std::string text = dumpJson(value);
  writeBytes(path, base::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace tessaly::builder
