#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tessaly::base {

// The data ended early, a length was impossible or a compressed block did not inflate.
// The loader turns it into the system's "File seems corrupted" message; the detail goes to stderr.
class StreamError : public std::runtime_error {
 public:
  StreamError(const std::string& what, std::size_t offset)
      : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

}  // namespace tessaly::base
