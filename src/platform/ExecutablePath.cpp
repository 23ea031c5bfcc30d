#include "platform/ExecutablePath.h"

#include <system_error>

namespace tessaly::platform {

std::filesystem::path executablePath() {
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The link itself still reads the file when it cannot be resolved (a deleted executable).
  return ec ? std::filesystem::path("/proc/self/exe") : resolved;
}

}  // namespace tessaly::platform
