/*
 * Script functions that start programs, open documents and web pages through the desktop, and read
 * the command line and environment. start chooses between the desktop handler and a new process.
 * execute_program can block in waitFor until the process ends. Secure mode refuses every program,
 * shell start and web page.
 */
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "files/FileArguments.h"
#include "platform/Processes.h"

namespace tessaly::files {

namespace fs = std::filesystem;

namespace {

bool isWebAddress(std::string_view target) {
  return target.find("://") != std::string_view::npos || target.starts_with("www.") ||
         target.starts_with("mailto:");
}

bool isProgram(const fs::path& path) {
  std::error_code ec;
  // Needs a regular file that the user may execute, so an executable folder does not count.
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Keeps the window alive while a program the game waits for runs.
void waitFor(Call& call, int pid) {
  world::World& w = world::world(call.rt);
  while (platform::processRunning(pid)) {
    // Each round waits through the display when there is one; otherwise the thread sleeps 50 ms.
    if (w.display)
      w.display->wait(50000);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// A program by its command line; a document or web address goes to the desktop's handler.
std::optional<int> start(const std::string& target, std::string_view arguments, bool& opened) {
  opened = false;
  const fs::path path = platform::translateFileName(target);
  std::error_code ec;
  // Web addresses, folders and existing files that are not executable go to the desktop handler. A
  // path that does not exist, or an executable file, goes to startProcess instead.
  if (isWebAddress(target) || (fs::exists(path, ec) && !fs::is_directory(path, ec) && !isProgram(path)) ||
      fs::is_directory(path, ec)) {
    opened = platform::openWithDesktop(isWebAddress(target) ? target : path.string());
    return std::nullopt;
  }
  std::vector<std::string> argv = platform::splitCommandLine(arguments);
  // An executable named with a folder part is made absolute. Any other name goes in as written,
  // ahead of the arguments split from the second argument.
  argv.insert(argv.begin(),
              isProgram(path) && platform::namesAFolder(target) ? fs::absolute(path, ec).string() : target);
  return platform::startProcess(argv);
}

bool refusedProgram(Call& call, const std::string& program) {
  if (!secureMode(call)) return false;
  report(call, "In Secure mode you cannot execute program " + program);
  return true;
}

void execute_program(Call& call, RValue&) {
  const std::string program(textArg(call, 0));
  if (refusedProgram(call, program)) return;
  bool opened = false;
  const auto pid = start(program, textArg(call, 1), opened);
  // Reports a failure only when no process started and the desktop handler did not take the target
  // either.
  if (!pid && !opened) return report(call, "Cannot execute " + program);
  // Only a started process can be waited for; a target opened through the desktop returns at once.
  if (pid && script::isTrue(realArg(call, 2))) waitFor(call, *pid);
}

void execute_shell(Call& call, RValue&) {
  const std::string file(textArg(call, 0));
  if (refusedProgram(call, file)) return;
  bool opened = false;
  // Unlike execute_program, this never waits for what it starts.
  if (!start(file, textArg(call, 1), opened) && !opened) report(call, "Cannot execute " + file);
}

void action_webpage(Call& call, RValue&) {
  if (secureMode(call))
    report(call, "In secure mode you cannot open webpages.");
  else if (!platform::openWithDesktop(textArg(call, 0)))
    report(call, "Failed to open the webpage.");
  // Input is cleared even when the page was refused or failed to open.
  if (call.rt.clearInput) call.rt.clearInput(call.rt);
}

void parameter_count(Call& call, RValue& result) {
  const auto& p = filesOf(call).options.parameters;
  // Entry 0 is not counted, so a list of three entries gives 2 and an empty list gives 0.
  result.setReal(p.empty() ? 0 : static_cast<double>(p.size() - 1));
}

void parameter_string(Call& call, RValue& result) {
  const auto& p = filesOf(call).options.parameters;
  const std::int64_t n = int64Arg(call, 0);
  // Index 0 is allowed. A negative or out-of-range index gives empty text.
  setText(result, n >= 0 && static_cast<std::size_t>(n) < p.size() ? p[static_cast<std::size_t>(n)] : "");
}

void environment_get_variable(Call& call, RValue& result) {
  const char* value = std::getenv(std::string(textArg(call, 0)).c_str());
  // An unset variable gives empty text.
  setText(result, value ? value : "");
}

constexpr script::FunctionSpec kFunctions[] = {
    {"execute_program", execute_program, 3},
    {"execute_shell", execute_shell, 2},
    {"parameter_count", parameter_count, 0},
    {"parameter_string", parameter_string, 1},
    {"environment_get_variable", environment_get_variable, 1},
    {"action_webpage", action_webpage, 1},
};

}  // namespace

std::span<const script::FunctionSpec> programFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
