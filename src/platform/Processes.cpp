/*
 * Runs child processes by pid. splitCommandLine turns a Windows-style line into arguments,
 * startProcess spawns them in this process's environment, processRunning polls with waitpid, and
 * openWithDesktop runs xdg-open and waits for it.
 */
#include "platform/Processes.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tessaly::platform {

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> out;
  std::string current;
  // `started` marks an argument even when it stays empty, so `""` gives an empty argument.
  bool inQuotes = false, started = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
      current += '"';
      started = true;
      ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
      started = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (started) out.push_back(std::move(current));
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) out.push_back(std::move(current));
  return out;
}

std::optional<int> startProcess(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return std::nullopt;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp searches PATH for a name without a folder. Any nonzero return means nothing
  // started.
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  return pid;
}

bool processRunning(int pid) {
  int status = 0;
  const pid_t r = ::waitpid(pid, &status, WNOHANG);
  // waitpid returns 0 only while the child still runs. An ended child is collected here, and an
  // error counts as not running.
  return r == 0;
}

bool openWithDesktop(std::string_view target) {
  const auto pid = startProcess({"xdg-open", std::string(target)});
  if (!pid) return false;
  // The handler is left running on its own; only the opener's own exit is collected later.
  int status = 0;
  ::waitpid(*pid, &status, 0);
  // Success only when the opener exited normally with status 0.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tessaly::platform
