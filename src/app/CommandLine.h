#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::app {

struct ScreenshotRequest {
  std::int64_t step = 0;  // counting from 1
  std::string file;
};

// Options of `tessaly run`; they never reach the game.
struct RunOptions {
  bool headless = false;
  std::optional<std::int64_t> steps;
  std::optional<std::uint32_t> seed;
  std::vector<ScreenshotRequest> screenshots;
  std::string inputFile;
  std::string recordFile;
  std::string audioOutFile;
  std::string framesDir;  // every presented frame as DIR/000001.png, ...
  bool secure = false;  // secure mode for this run, whatever the preference says
  std::string target;
  std::vector<std::string> gameArguments;  // after `--`; a built game's own command line
};

struct Command {
  enum class Kind { Help, Run, Build, Unpack };
  Kind kind = Kind::Help;
  RunOptions run;
  std::string source;  // build: project folder or .tsl file; unpack: game file
  std::string output;  // -o
};

// Parses the arguments after the program name. On a usage error returns nothing and sets `error`.
std::optional<Command> parseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string usageText();

}  // namespace tessaly::app
