#pragma once
#include <filesystem>
#include <optional>

#include "base/Bytes.h"

namespace tessaly::platform {

// A file mapped read-only into memory: searching a large executable for its game data touches
// only the pages it reads instead of copying the whole file.
class MappedFile {
 public:
  static std::optional<MappedFile> open(const std::filesystem::path& path);
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&&) = delete;
  MappedFile(const MappedFile&) = delete;
  ~MappedFile();

  base::ByteView bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace tessaly::platform
