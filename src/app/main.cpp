// The tessaly program: a built game (the runner with a game appended) plays itself; the plain
// runner is the command line that runs, builds and unpacks games.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "builder/Builder.h"
#include "format/GameFileReader.h"
#include "format/GameFileWriter.h"
#include "platform/ExecutablePath.h"
#include "platform/MappedFile.h"

namespace fs = std::filesystem;
using namespace tessaly;

namespace {

// Reads the whole file at the size the file system reports. Nothing is returned when that size
// cannot be read, the file cannot be opened, or fewer bytes arrive.
std::optional<base::Bytes> readFile(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return std::nullopt;
  base::Bytes bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

// Writes the image over any existing file, then adds execute permission for owner, group and
// others while keeping the other permission bits. A failed write or permission change gives false.
bool writeExecutable(const fs::path& path, const base::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) return false;
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ec);
  return !ec;
}

// Builds the game from the project, appends its encoded data to a copy of this executable's own
// bytes, and writes the result. Every failure is reported and gives exit status 1.
int build(const app::Command& c) {
  try {
    const format::GameFile game = builder::buildFrom(c.source);
    const auto runner = platform::MappedFile::open(platform::executablePath());
    if (!runner) throw std::runtime_error("cannot read the runner's own executable");
    const base::Bytes image = format::appendGameData(runner->bytes(), format::writeGameData(game));
    if (!writeExecutable(c.output, image)) throw std::runtime_error("cannot write " + c.output);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tessaly build: " << e.what() << "\n";
    return 1;
  }
}

// Exit status is 1 for a file that cannot be read or a project that cannot be written. It is 2 for
// a file that does not load as a game, after every line of the loader's explanation has been
// printed.
int unpack(const app::Command& c) {
  const auto image = readFile(c.source);
  if (!image) {
    std::cerr << "tessaly unpack: cannot read " << c.source << "\n";
    return 1;
  }
  format::GameFile game;
  std::string detail;
  const format::LoadFailure failure = format::readGameFile(*image, game, &detail);
  if (failure != format::LoadFailure::None) {
    for (std::string_view line : format::loadFailureMessages(failure)) std::cerr << "tessaly unpack: " << line << "\n";
    if (!detail.empty()) std::cerr << "tessaly unpack: " << detail << "\n";
    return 2;
  }
  try {
    builder::unpackGame(game, c.output);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tessaly unpack: " << e.what() << "\n";
    return 1;
  }
}

int run(const app::RunOptions& options) {
  const fs::path target = options.target;
  std::error_code ec;
  // A project folder or a .tsl file is built in memory and passed with its stem ("demo" for
  // demo.tsl), and a build failure gives status 2, as for a game that cannot be loaded. Any other
  // path goes to the runner unchanged.
  if (fs::is_directory(target, ec) || target.extension() == ".tsl") {
    try {
      return app::playGame(runner::BuiltGame{builder::buildFrom(target), target.stem().string()}, options);
    } catch (const std::exception& e) {
      std::cerr << "tessaly run: " << e.what() << "\n";
      return 2;
    }
  }
  return app::playGame(target, options);
}

bool carriesGame(const fs::path& executable) {
  const auto image = platform::MappedFile::open(executable);
  return image && format::findGameData(image->bytes());
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path self = platform::executablePath();
  // An executable that carries game data plays it straight away, and every argument goes to the
  // game without being parsed as a tessaly option.
  if (carriesGame(self)) {
    app::RunOptions own;
    own.target = self.string();
    own.gameArguments.assign(argv + 1, argv + argc);
    return app::playGame(self, own);
  }

  std::string error;
  const auto command = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!command) {
    std::cerr << "tessaly: " << error << "\n" << "Try 'tessaly --help'.\n";
    return 2;
  }
  switch (command->kind) {
    case app::Command::Kind::Help: std::cout << app::usageText(); return 0;
    case app::Command::Kind::Build: return build(*command);
    case app::Command::Kind::Unpack: return unpack(*command);
    case app::Command::Kind::Run: return run(command->run);
  }
  return 2;
}
