/*
 * Stores keyed values as files: a key path becomes a chain of escaped folders under the store
 * folder's "keys" folder and a per-root folder, and the key's values sit in one ".values" text
 * file inside it. read, write and remove all find that file through valuesFile, then parse all of
 * it with readValues. write and remove change the parsed list in memory and hand it whole to
 * writeValues, which makes the folders first. Names are compared through sameName, and keyExists
 * only looks for the key's folder.
 */
#include "platform/KeyStore.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/AtomicFile.h"

namespace tessaly::platform {

namespace fs = std::filesystem;

namespace {

// escapeComponent turns a leading dot into %2e, so no key folder can take this name.
constexpr std::string_view kValuesFile = ".values";  // escaped components never start with a dot
// valuesFile gives nothing when any escaped component is longer than this.
constexpr std::size_t kLongestComponent = 240;       // below every file system's name limit

// Indexed by the KeyRoot value, so the order must stay CurrentUser, LocalMachine, ClassesRoot,
// Users.
constexpr std::string_view kRootFolders[] = {"current_user", "local_machine", "classes_root", "users"};

char hexDigit(int v) {
  return "0123456789abcdef"[v & 15];
}

// Two lower-case hex digits: '/' (0x2f) becomes "%2f".
std::string percent(unsigned char c) {
  return {'%', hexDigit(c >> 4), hexDigit(c)};
}

// A key path component as a folder name: lower case (keys ignore case), and every byte that could
// mean something to the file system, or a leading dot, as %xx.
std::string escapeComponent(std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    // The byte is lowered before it is tested, so "My:Key" becomes "my%3akey". ".x" becomes "%2ex"
    // while "a.b" stays as it is, and bytes at or above 0x80 are always escaped.
    const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(part[i])));
    const bool plain = std::isalnum(c) || c == ' ' || c == '_' || c == '-' || (c == '.' && i > 0);
    out += plain && c < 0x80 ? std::string(1, static_cast<char>(c)) : percent(c);
  }
  return out;
}

// Names and values in the values file: one line each, fields separated by single spaces.
std::string escapeField(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Spaces, control bytes, high bytes and '%' itself are escaped, so a field never holds the
    // separating space and unescapeField restores it exactly. A literal "%41" is stored as
    // "%2541".
    out += c <= 0x20 || c >= 0x7f || c == '%' ? percent(c) : std::string(1, ch);
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescapeField(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' that is not followed by two hex digits is kept as a plain byte.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Compares byte by byte through std::tolower, so which letters fold together follows the current C
// locale.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

struct NamedValue {
  std::string name;
  KeyValue value;
};

// Lines that do not parse are skipped: a damaged file still gives what it can.
std::vector<NamedValue> readValues(const fs::path& file) {
  std::vector<NamedValue> values;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // A line reads "kind name data", and the data is everything after the second space. Lines with
    // fewer than two spaces are skipped.
    const auto first = line.find(' ');
    const auto second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) continue;
    const std::string_view kind = std::string_view(line).substr(0, first);
    // The kind starts as String and becomes Binary only for "binary". Any other kind word drops
    // the line.
    NamedValue v{unescapeField(line.substr(first + 1, second - first - 1)), {}};
    v.value.data = unescapeField(line.substr(second + 1));
    if (kind == "binary")
      v.value.kind = KeyValue::Kind::Binary;
    else if (kind != "string")
      continue;
    values.push_back(std::move(v));
  }
  return values;
}

bool writeValues(const fs::path& file, const std::vector<NamedValue>& values) {
  std::string text;
  for (const NamedValue& v : values)
    text += (v.value.kind == KeyValue::Kind::Binary ? "binary " : "string ") + escapeField(v.name) + ' ' +
            escapeField(v.value.data) + '\n';
  std::error_code ec;
  // An error from making the folders is ignored here, and the result is writeFileAtomically's.
  fs::create_directories(file.parent_path(), ec);
  return writeFileAtomically(file, text);
}

}  // namespace

KeyValue KeyValue::real(double value) {
  // The double's sizeof(double) bytes are kept in host byte order.
  KeyValue v{Kind::Binary, std::string(sizeof value, '\0')};
  std::memcpy(v.data.data(), &value, sizeof value);
  return v;
}

std::optional<double> KeyValue::asReal() const {
  // Only a Binary value of exactly sizeof(double) bytes counts as a real.
  if (kind != Kind::Binary || data.size() != sizeof(double)) return std::nullopt;
  double value;
  std::memcpy(&value, data.data(), sizeof value);
  return value;
}

fs::path KeyStore::defaultFolder() {
  // XDG_CONFIG_HOME is used only when it is an absolute path. Without a usable HOME the base is
  // the current folder ".".
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    return fs::path(config) / "tessaly";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".config" / "tessaly";
}

std::optional<fs::path> KeyStore::valuesFile(KeyRoot root, std::string_view key) const {
  // For example, CurrentUser with key "Software\Acme//Game" gives
  // folder_/keys/current_user/software/acme/game/.values. Empty components from doubled, leading
  // or trailing separators are skipped, and an empty key gives the root folder itself.
  fs::path path = folder_ / "keys" / kRootFolders[static_cast<std::size_t>(root)];
  std::size_t start = 0;
  // The `<=` lets the last component, which has no separator after it, be taken. Setting start to
  // size + 1 then ends the loop.
  while (start <= key.size()) {
    std::size_t end = key.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = key.size();
    if (end > start) {
      const std::string part = escapeComponent(key.substr(start, end - start));
      if (part.size() > kLongestComponent) return std::nullopt;
      path /= part;
    }
    start = end + 1;
  }
  return path / kValuesFile;
}

std::optional<KeyValue> KeyStore::read(KeyRoot root, std::string_view key, std::string_view name) const {
  const auto file = valuesFile(root, key);
  if (!file) return std::nullopt;
  // The first matching name wins. A missing file reads as an empty list, so an unknown key gives
  // nothing.
  for (NamedValue& v : readValues(*file))
    if (sameName(v.name, name)) return std::move(v.value);
  return std::nullopt;
}

bool KeyStore::write(KeyRoot root, std::string_view key, std::string_view name, const KeyValue& value) {
  const auto file = valuesFile(root, key);
  if (!file) return false;
  std::vector<NamedValue> values = readValues(*file);
  const auto it =
      std::find_if(values.begin(), values.end(), [&](const NamedValue& v) { return sameName(v.name, name); });
  // A matched value is replaced in place, keeping its position and the stored name's spelling. A
  // new value is appended under the caller's spelling.
  if (it != values.end())
    it->value = value;
  else
    values.push_back({std::string(name), value});
  return writeValues(*file, values);
}

bool KeyStore::remove(KeyRoot root, std::string_view key, std::string_view name) {
  const auto file = valuesFile(root, key);
  if (!file) return false;
  std::vector<NamedValue> values = readValues(*file);
  // Every entry with a matching name goes, duplicates included.
  const auto kept = std::remove_if(values.begin(), values.end(),
                                   [&](const NamedValue& v) { return sameName(v.name, name); });
  // When nothing matched, the file is not rewritten.
  if (kept == values.end()) return false;
  values.erase(kept, values.end());
  return writeValues(*file, values);
}

bool KeyStore::keyExists(KeyRoot root, std::string_view key) const {
  const auto file = valuesFile(root, key);
  std::error_code ec;
  // A key exists when its folder does, even with no values file in it. A key with a component that
  // is too long never exists.
  return file && fs::is_directory(file->parent_path(), ec);
}

}  // namespace tessaly::platform
