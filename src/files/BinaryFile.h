#pragma once
#include <cstdint>
#include <optional>

#include "files/OpenFile.h"

namespace tessaly::files {

// A file open as bytes. Every operation tells whether it worked; the functions turn a failure
// into the system's message.
class BinaryFile {
 public:
  explicit BinaryFile(FileHandle file) : file_(std::move(file)) {}

  std::optional<std::int64_t> position();
  std::optional<std::int64_t> size();
  bool seek(std::int64_t position);
  bool rewrite();
  std::optional<int> readByte();
  bool writeByte(int byte);

 private:
  enum class LastOp { None, Read, Write };
  // A stream that is read and written must be positioned between the two.
  void switchTo(LastOp op);

  FileHandle file_;
  LastOp last_ = LastOp::None;
};

}  // namespace tessaly::files
