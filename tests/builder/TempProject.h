/*
 * Gives tests a scratch folder: the constructor makes a uniquely named folder under the system
 * temporary folder with mkdtemp, each write and read resolves a relative path against it, and the
 * destructor deletes the whole tree. Copying is deleted so that only one object ever removes the
 * folder.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/Bytes.h"

namespace tessaly::builder::test {

// A folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-builder-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, which is why the pattern is kept
    // in a writable string.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

  void write(const std::string& relative, const std::string& content) const {
    // Creating the parent folders first lets a test write nested paths such as "a/b/c.txt" in one
    // call.
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << content;
  }
  void write(const std::string& relative, const base::Bytes& content) const {
    write(relative, std::string(content.begin(), content.end()));
  }
  void writeAll(const std::map<std::string, std::string>& files) const {
    for (const auto& [relative, content] : files) write(relative, content);
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tessaly::builder::test
