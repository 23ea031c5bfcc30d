#pragma once
// Runs the tessaly program as a player or author would, for end-to-end tests.
#include <cstdio>
#include <filesystem>
#include <string>

namespace tessaly::e2e {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and standard error together
};

inline Outcome runTessaly(const std::string& arguments) {
  const std::string command = std::string(TESSALY_BINARY) + " " + arguments + " 2>&1";
  Outcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.output.append(buffer, n);
  const int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

inline std::filesystem::path sourceDir() { return TESSALY_SOURCE_DIR; }

// A scratch folder of the test's own, removed afterwards.
struct Scratch {
  std::filesystem::path path;
  explicit Scratch(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("tessaly-e2e-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Scratch() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& file) const { return (path / file).string(); }
};

}  // namespace tessaly::e2e
