/*
 * Gives scripts up to kFileSlots byte files, named by ids 1 to kFileSlots that map to slot id - 1
 * in Files::binaries. Opening takes the lowest free slot and returns its id, or -1. Every other
 * function finds its slot through openArg, which reports an error and gives null when the id is
 * out of range or the slot is closed. When a file operation itself fails, the failure is reported
 * as a message and is not returned as a result.
 */
#include "files/FileArguments.h"

namespace tessaly::files {

namespace {

constexpr const char* kNotOpened = "File is not opened.";

std::optional<BinaryFile>* slotOf(Call& call) {
  const std::int64_t id = int64Arg(call, 0);
  // Id 0, negative ids and ids above kFileSlots give null instead of an index outside the array.
  return id >= 1 && id <= kFileSlots ? &filesOf(call).binaries[static_cast<std::size_t>(id - 1)] : nullptr;
}

BinaryFile* openArg(Call& call, const char* message = kNotOpened) {
  std::optional<BinaryFile>* slot = slotOf(call);
  if (slot && *slot) return &**slot;
  report(call, message);
  return nullptr;
}

void file_bin_open(Call& call, RValue& result) {
  // Every early return below leaves -1: when no slot is free, when secure mode refuses, or when
  // the open fails.
  result.setReal(-1);
  auto& slots = filesOf(call).binaries;
  const auto free = std::find_if(slots.begin(), slots.end(), [](const auto& s) { return !s.has_value(); });
  if (free == slots.end()) return report(call, "Cannot open another file (maximum exceeded).");
  const std::int64_t mode = int64Arg(call, 1);
  const std::string_view name = textArg(call, 0);
  // Only modes other than 0 write, so only they face the secure-mode check on names that reach
  // outside the game's folder.
  if (mode != 0 && refusedOutside(call, name, "In secure mode you cannot write file " + std::string(name)))
    return;
  // Mode 0 reads and creates a missing file, 1 writes, and any other number reads and writes.
  FileHandle file = openFile(pathArg(call, 0), mode == 0   ? OpenMode::ReadOrCreate
                                               : mode == 1 ? OpenMode::Write
                                                           : OpenMode::ReadWrite);
  if (!file) return report(call, "Error opening binary file.");
  free->emplace(std::move(file));
  // The id is the slot's index plus one, so the third slot gives 3.
  result.setReal(static_cast<double>(free - slots.begin() + 1));
}

void file_bin_rewrite(Call& call, RValue&) {
  if (BinaryFile* f = openArg(call, "Trying to rewrite unopened file."); f && !f->rewrite())
    report(call, "Error rewriting file.");
}

void file_bin_close(Call& call, RValue&) {
  std::optional<BinaryFile>* slot = slotOf(call);
  if (!slot || !*slot) return report(call, "Trying to close unopened file.");
  slot->reset();
}

void file_bin_position(Call& call, RValue& result) {
  if (BinaryFile* f = openArg(call)) {
    if (const auto p = f->position())
      result.setReal(static_cast<double>(*p));
    else
      report(call, "Error retrieving file position.");
  }
}

void file_bin_size(Call& call, RValue& result) {
  if (BinaryFile* f = openArg(call)) {
    if (const auto s = f->size())
      result.setReal(static_cast<double>(*s));
    else
      report(call, "Error retrieving file size.");
  }
}

void file_bin_seek(Call& call, RValue&) {
  if (BinaryFile* f = openArg(call); f && !f->seek(int64Arg(call, 1))) report(call, "Error seeking.");
}

void file_bin_read_byte(Call& call, RValue& result) {
  if (BinaryFile* f = openArg(call)) {
    if (const auto b = f->readByte())
      result.setReal(*b);
    else
      report(call, "Error reading byte.");
  }
}

void file_bin_write_byte(Call& call, RValue&) {
  if (BinaryFile* f = openArg(call); f && !f->writeByte(static_cast<int>(int64Arg(call, 1) & 0xff)))
    report(call, "Error writing byte.");
}

constexpr script::FunctionSpec kFunctions[] = {
    {"file_bin_open", file_bin_open, 2},           {"file_bin_rewrite", file_bin_rewrite, 1},
    {"file_bin_close", file_bin_close, 1},         {"file_bin_position", file_bin_position, 1},
    {"file_bin_size", file_bin_size, 1},           {"file_bin_seek", file_bin_seek, 2},
    {"file_bin_read_byte", file_bin_read_byte, 1}, {"file_bin_write_byte", file_bin_write_byte, 2},
};

}  // namespace

std::span<const script::FunctionSpec> binaryFileFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
