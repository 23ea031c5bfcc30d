#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::platform {

// Splits a command line as Windows programs do: spaces separate arguments, double quotes group,
// a backslash escapes a quote only in front of one.
std::vector<std::string> splitCommandLine(std::string_view line);

// Starts a program with these arguments (the first is the program, looked up in PATH when it
// names no folder) in the current directory; the process id, or nothing when it cannot start.
std::optional<int> startProcess(const std::vector<std::string>& arguments);

// True while the process runs; collects it once it has ended.
bool processRunning(int pid);

// Hands a document or a web address to the desktop's handler; false when that cannot start.
bool openWithDesktop(std::string_view target);

}  // namespace tessaly::platform
