#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/Files.h"
#include "functions/FunctionFixture.h"
#include "platform/ScratchFolder.h"
#include "files/FilesSubsystem.h"
#include "world/World.h"
#include "world/WorldSubsystem.h"

namespace tessaly::files {

// A runtime with the file functions, working in a scratch folder of its own (the current
// directory while the test runs) with a key store inside it.
class FilesFixture : public functions::FunctionFixture {
 protected:
  FilesFixture() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(scratch.path());
    rt.session.parameters = {"/games/demo", "-level", "3"};
    rt.session.programDirectory = "/games";
    rt.session.keyStoreFolder = (scratch / "config").string();
    runtime::install(rt, {&world::kSubsystem, &files::kSubsystem});
  }
  ~FilesFixture() override {
    shutdownFiles(rt);
    std::filesystem::current_path(previous_);
  }

  void setSecure(bool on) { world::world(rt).secureMode = on; }
  std::string read(const std::string& name) const {
    std::ifstream in(scratch / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The messages reported since the last look.
  std::vector<std::string> takeMessages() { return std::exchange(errors.messages, {}); }

  ScratchFolder scratch;

 private:
  std::filesystem::path previous_;
};

}  // namespace tessaly::files
