#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly::platform {

// The four roots a game can address; each is a folder of its own in the store.
enum class KeyRoot { CurrentUser, LocalMachine, ClassesRoot, Users };

struct KeyValue {
  enum class Kind { String, Binary };
  Kind kind = Kind::String;
  std::string data;  // the string's bytes, or the raw binary bytes

  static KeyValue real(double value);
  // The binary double a real was stored as, or nothing for any other value.
  std::optional<double> asReal() const;
};

// Keys and values in files: each key is a folder under its root (one folder per path component,
// escaped so that no name can leave the store) holding its values in one file, which is always
// rewritten whole and atomically. Key and value names are matched without regard to case.
class KeyStore {
 public:
  explicit KeyStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // $XDG_CONFIG_HOME/tessaly, or ~/.config/tessaly without it.
  static std::filesystem::path defaultFolder();

  std::optional<KeyValue> read(KeyRoot root, std::string_view key, std::string_view name) const;
  bool write(KeyRoot root, std::string_view key, std::string_view name, const KeyValue& value);
  bool remove(KeyRoot root, std::string_view key, std::string_view name);
  bool keyExists(KeyRoot root, std::string_view key) const;

  // The file holding a key's values, or nothing when the key cannot be stored (a component too long).
  std::optional<std::filesystem::path> valuesFile(KeyRoot root, std::string_view key) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace tessaly::platform
