/*
 * Registers the file subsystem with the runtime. install copies the session's parameters, program
 * directory, secure flag and any key store folder into FilesOptions and hands them to
 * installFiles. The prepare stage extracts the game's included files, and shutdownFiles runs at
 * the RemoveIncludedFiles shutdown stage.
 */
#include "files/FilesSubsystem.h"

#include "files/Files.h"
#include "format/GameFile.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"

namespace tessaly::files {

namespace {

void install(Runtime& rt) {
  FilesOptions options;
  options.parameters = rt.session.parameters;
  options.programDirectory = rt.session.programDirectory;
  options.forceSecure = rt.session.secure;
  // An empty key store folder leaves the option's default value in place.
  if (!rt.session.keyStoreFolder.empty()) options.keyStoreFolder = rt.session.keyStoreFolder;
  installFiles(rt, std::move(options));
}

bool extract(Runtime& rt, const format::GameFile& game) {
  ExtractIncludedFiles(rt, game.includedFiles);
  // Returns true whatever the extraction did, so this prepare step never stops the run.
  return true;
}

constexpr runtime::PrepareWork kPrepare[] = {{runtime::PrepareStage::ExtractIncludedFiles, extract}};
constexpr runtime::ShutdownWork kShutdown[] = {{runtime::ShutdownStage::RemoveIncludedFiles, shutdownFiles}};

}  // namespace

extern const runtime::Subsystem kSubsystem{"files", install, kPrepare, kShutdown};

}  // namespace tessaly::files
