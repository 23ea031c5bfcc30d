#pragma once
// Builder-internal.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "builder/Json.h"

namespace tessaly::builder {

// Paths inside a project are relative to its folder, '/'-separated, as errors show them.
std::string joinPath(std::string_view folder, std::string_view relative);
std::string parentOf(std::string_view path);   // "objects/a.json" -> "objects"
std::string stemOf(std::string_view path);     // "objects/a.json" -> "a"
std::string extensionOf(std::string_view path);  // "sounds/a.wav" -> ".wav"

// Reads a project folder.
class ProjectFiles {
 public:
  explicit ProjectFiles(std::filesystem::path root) : root_(std::move(root)) {}

  bool exists(const std::string& path) const;
  std::filesystem::path fullPath(const std::string& path) const { return root_ / path; }
  // `from` names the field that asked for the file, for the error when it is missing.
  base::Bytes readBytes(const std::string& path, const Where& from) const;
  std::string readText(const std::string& path, const Where& from) const;  // Windows-1252
  Json readJson(const std::string& path, const Where& from) const;
  // Names of the regular files of `folder` ending in `extension`, sorted by byte value.
  std::vector<std::string> list(const std::string& folder, std::string_view extension) const;

 private:
  std::filesystem::path root_;
};

// Writes a project folder.
class OutputFolder {
 public:
  explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

  void writeBytes(const std::string& path, base::ByteView bytes) const;
  void writeText(const std::string& path, std::string_view cp1252) const;
  void writeJson(const std::string& path, const Json& value) const;

 private:
  std::filesystem::path root_;
};

}  // namespace tessaly::builder
