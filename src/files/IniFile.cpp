/*
 * Parses INI text into sections of lines. Each line keeps its original text, and each key line
 * also keeps its folded key and the span of its trimmed value. Per-section maps point to the first
 * line of each key, and a section map points to the first section of each name. Reads go through
 * the maps; writes replace or insert whole lines and keep the maps current. text() joins every
 * line with the file's line ending, so save writes untouched lines back as they were.
 */
#include "files/IniFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/AtomicFile.h"

namespace tessaly::files {

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks; other whitespace stays part of the name or value.
std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string fold(std::string_view s) {
  std::string out(trim(s));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A trimmed line starting with '[' is a header. Its name runs to the first ']' or, when there is
// none, to the line end, so "[ Game" names "game".
std::optional<std::string> sectionHeader(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return fold(line.substr(0, line.find(']')));
}

}  // namespace

IniFile::Line IniFile::plainLine(std::string_view text) { return {std::string(text), {}, 0, 0}; }

// emplace never overwrites, so a key that appears twice maps to its earliest line.
void IniFile::Section::index() {
  keys.clear();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].key.empty()) keys.emplace(lines[i].key, i);
}

void IniFile::indexSections() {
  sectionIndex_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (sections_[i].hasHeader) sectionIndex_.emplace(sections_[i].name, i);
}

IniFile IniFile::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Only text that has a '\n' but no "\r\n" switches to LF endings. Text with both, or with no line
// break at all, keeps CRLF.
IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  if (text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos)
    ini.lineEnd_ = "\n";
  // This leading section has no header and collects the lines before the first header.
  ini.sections_.emplace_back();
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view raw = text.substr(0, end);
    // Steps past the '\n'; a last line without one consumes the rest. So "a\n" yields one line,
    // and text() later ends every line, the last one included, with lineEnd_.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (auto name = sectionHeader(raw)) {
      ini.sections_.push_back({std::move(*name), true, {}, {}});
      ini.sections_.back().lines.push_back(plainLine(raw));  // the header line itself
      continue;
    }
    Line line = plainLine(raw);
    const std::size_t eq = raw.find('=');
    const std::string_view before = trim(raw.substr(0, std::min(eq, raw.size())));
    // A line is a key only when it has an '=' and a non-empty name that does not start with ';'.
    // So "=x" and "; a=b" stay plain lines.
    if (eq != std::string_view::npos && !before.empty() && before.front() != ';') {
      line.key = fold(before);
      std::size_t start = eq + 1, stop = raw.size();
      while (start < stop && blank(raw[start])) ++start;
      while (stop > start && blank(raw[stop - 1])) --stop;
      // The offsets index raw, which is what the line's text holds. For example, "a = 1 " has eq
      // 2, start moves from 3 to 4 and stop from 6 to 5, so the value is "1".
      line.valueStart = start;
      line.valueEnd = stop;
    }
    ini.sections_.back().lines.push_back(std::move(line));
  }
  for (Section& s : ini.sections_) s.index();
  ini.indexSections();
  return ini;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
  // The lookup name is folded like the stored names, so case and surrounding blanks do not matter.
  const auto it = sectionIndex_.find(fold(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

std::optional<std::string_view> IniFile::read(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  const auto it = s->keys.find(fold(key));
  if (it == s->keys.end()) return std::nullopt;
  const Line& line = s->lines[it->second];
  // The view points into the line's text, so it stays valid only until the file is changed.
  return std::string_view(line.text).substr(line.valueStart, line.valueEnd - line.valueStart);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  changed_ = true;
  const std::string_view name = trim(key), v = trim(value);
  // The line is rebuilt as the trimmed name, '=' and the trimmed value, so the old spacing is
  // replaced. valueStart skips the name and the '='.
  Line line{std::string(name) + "=" + std::string(v), fold(key), name.size() + 1, 0};
  line.valueEnd = line.text.size();
  Section* s = findSection(section);
  // A missing section is appended at the end, with a header built from the trimmed name as given.
  if (!s) {
    sections_.push_back({fold(section), true, {}, {}});
    std::string header = "[";
    header.append(trim(section)).push_back(']');
    sections_.back().lines.push_back(plainLine(std::move(header)));
    sectionIndex_.emplace(sections_.back().name, sections_.size() - 1);
    s = &sections_.back();
  }
  if (const auto it = s->keys.find(line.key); it != s->keys.end()) {
    s->lines[it->second] = std::move(line);
    return;
  }
  // A new key goes after the section's last key, before the blank lines and comments that
  // separate it from the next section.
  std::size_t at = s->lines.size();
  while (at > 1 && s->lines[at - 1].key.empty() && trim(s->lines[at - 1].text).empty()) --at;
  const std::string folded = line.key;
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  // An insert at the end shifts no line, so adding one map entry is enough. An earlier insert
  // shifts the later indices and needs a full reindex.
  if (at + 1 == s->lines.size())
    s->keys.emplace(folded, at);
  else
    s->index();
}

bool IniFile::sectionExists(std::string_view section) const {
  return findSection(section) != nullptr;
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
  Section* s = findSection(section);
  if (!s) return;
  const std::string folded = fold(key);
  const auto it = s->keys.find(folded);
  if (it == s->keys.end()) return;
  // Only the key's first line is removed, so a later duplicate becomes the one that read returns.
  s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->index();
  changed_ = true;
}

void IniFile::deleteSection(std::string_view section) {
  const auto it = sectionIndex_.find(fold(section));
  if (it == sectionIndex_.end()) return;
  // Removes the first section of that name with all of its lines. Later indices shift, so the map
  // is rebuilt, and a later section with the same name becomes the one found. The headerless
  // leading section is never in the map and cannot be deleted.
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  indexSections();
  changed_ = true;
}

std::string IniFile::text() const {
  std::string out;
  for (const Section& s : sections_)
    for (const Line& line : s.lines) out += line.text + lineEnd_;
  return out;
}

bool IniFile::save(const std::filesystem::path& path) {
  // An unchanged file is not written and counts as saved.
  if (!changed_) return true;
  if (!platform::writeFileAtomically(path, text())) return false;
  changed_ = false;
  return true;
}

}  // namespace tessaly::files
