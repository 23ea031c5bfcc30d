#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaly::files {

// An INI file held in memory and written back whole. It reads as Windows profile files read:
// sections and keys without regard to case, the first match wins, names and values trimmed, a
// value running to the line end. Lines it does not change (comments, blank lines, broken lines,
// their order) are written back exactly as they were.
class IniFile {
 public:
  // A missing or unreadable file is an empty one.
  static IniFile load(const std::filesystem::path& path);
  static IniFile parse(std::string_view text);

  std::optional<std::string_view> read(std::string_view section, std::string_view key) const;
  void write(std::string_view section, std::string_view key, std::string_view value);
  bool keyExists(std::string_view section, std::string_view key) const {
    return read(section, key).has_value();
  }
  bool sectionExists(std::string_view section) const;
  void deleteKey(std::string_view section, std::string_view key);
  void deleteSection(std::string_view section);

  bool changed() const { return changed_; }
  std::string text() const;
  // Atomically, and only when something changed; false when the file could not be written.
  bool save(const std::filesystem::path& path);

 private:
  struct Line {
    std::string text;
    std::string key;             // folded to lower case; empty for any line that is not a key
    std::size_t valueStart = 0;  // the trimmed value is text[valueStart, valueEnd)
    std::size_t valueEnd = 0;
  };
  struct Section {
    std::string name;  // folded; the lines before the first header form a section without one
    bool hasHeader = false;
    std::vector<Line> lines;                            // after the header
    std::unordered_map<std::string, std::size_t> keys;  // first line of each key

    void index();
  };

  // A line that is no key: a header, a comment, a blank or broken line.
  static Line plainLine(std::string_view text);
  const Section* findSection(std::string_view name) const;
  Section* findSection(std::string_view name) {
    return const_cast<Section*>(static_cast<const IniFile*>(this)->findSection(name));
  }
  void indexSections();

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;
  std::string lineEnd_ = "\r\n";
  bool changed_ = false;
};

}  // namespace tessaly::files
