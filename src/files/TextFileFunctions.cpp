/*
 * Implements the script's text file functions over two kinds of TextFile slot: numbered slots,
 * chosen by an id argument, and one legacy slot with no id. Each operation is a template over
 * Numbered or Legacy. These find the slot in the wanted state, or report and return null, and say
 * where the data argument sits; everything else is shared. Opening goes through openInto and the
 * kOpenings table, and kFunctions binds each script name to its handler and argument count.
 */
#include "files/FileArguments.h"
#include "files/RealText.h"

namespace tessaly::files {

namespace {

using State = TextFile::State;

// How the numbered text files and the single legacy file find their slot; everything else the
// two share.
struct Numbered {
  static constexpr int kData = 1;  // the first argument after the id
  // Ids run from 1 to kFileSlots and map to texts[id - 1]; an id outside that range gets the same
  // message as a slot in the wrong state, e.g. id 0 reads as not opened for reading.
  static TextFile* in(Call& call, State wanted, const char* message) {
    const std::int64_t id = int64Arg(call, 0);
    TextFile* f =
        id >= 1 && id <= kFileSlots ? &filesOf(call).texts[static_cast<std::size_t>(id - 1)] : nullptr;
    if (f && f->state() == wanted) return f;
    report(call, message);
    return nullptr;
  }
  static TextFile* reading(Call& call) { return in(call, State::Reading, "File is not opened for reading."); }
  // Testing the end of a numbered file needs the same Reading state and message as reading it.
  static TextFile* testing(Call& call) { return reading(call); }
  static TextFile* writing(Call& call) { return in(call, State::Writing, "File not opened for writing."); }
};

struct Legacy {
  static constexpr int kData = 0;
  static TextFile* in(Call& call, State wanted, const char* message) {
    TextFile& f = filesOf(call).legacy;
    if (f.state() == wanted) return &f;
    report(call, message);
    return nullptr;
  }
  static TextFile* reading(Call& call) { return in(call, State::Reading, "File not opened for reading."); }
  // Legacy end tests report a different message from legacy reads, though both need the Reading
  // state.
  static TextFile* testing(Call& call) { return in(call, State::Reading, "File is not opened for reading."); }
  static TextFile* writing(Call& call) { return in(call, State::Writing, "File not opened for writing."); }
};

enum class Opening { Read, Write, Append };

struct OpeningRule {
  OpenMode mode;
  State state;
  const char* secureMessage;  // nullptr: reading is never refused
  const char* failure;
};
// Indexed by Opening, so its rows must stay in Read, Write, Append order.
constexpr OpeningRule kOpenings[] = {
    {OpenMode::Read, State::Reading, nullptr, "Error opening file for reading."},
    {OpenMode::Truncate, State::Writing, "In secure mode you cannot write file ",
     "Error opening file for writing."},
    {OpenMode::Append, State::Writing, "In secure mode you cannot append to file ",
     "Error opening file for appending."},
};

// Opens the named file into `slot`; false after a refusal or failure (reported, except a missing
// file to read, which is only a false).
bool openInto(Call& call, TextFile& slot, Opening opening) {
  const OpeningRule& rule = kOpenings[static_cast<int>(opening)];
  const std::string_view name = textArg(call, 0);
  // Only writing and appending can be refused; the file name is appended to the message before
  // refusedOutside is asked.
  if (rule.secureMessage && refusedOutside(call, name, rule.secureMessage + std::string(name))) return false;
  const std::filesystem::path path = pathArg(call, 0);
  std::error_code ec;
  // The error_code overload of exists does not throw; an error counts as a missing file, which
  // returns false without a report.
  if (opening == Opening::Read && !std::filesystem::exists(path, ec)) return false;
  FileHandle file = openFile(path, rule.mode);
  if (!file) {
    report(call, rule.failure);
    return false;
  }
  // The slot is touched only on success, so a failed open leaves it as it was.
  slot.open(std::move(file), rule.state);
  return true;
}

template <Opening opening>
void textOpen(Call& call, RValue& result) {
  // -1 stays the result on every failure; success returns the 1-based slot number, e.g. 3 when the
  // first two slots are busy.
  result.setReal(-1);
  auto& slots = filesOf(call).texts;
  const auto free =
      std::find_if(slots.begin(), slots.end(), [](const TextFile& t) { return t.state() == State::Free; });
  if (free == slots.end()) return report(call, "Cannot open another file (maximum exceeded).");
  if (openInto(call, *free, opening)) result.setReal(static_cast<double>(free - slots.begin() + 1));
}

void file_text_close(Call& call, RValue&) {
  const std::int64_t id = int64Arg(call, 0);
  // An id in range whose slot is already free is closed again without a report.
  if (id < 1 || id > kFileSlots) return report(call, "Trying to close unexisting text file.");
  filesOf(call).texts[static_cast<std::size_t>(id - 1)].close();
}

template <Opening opening>
void legacyOpen(Call& call, RValue&) {
  // Any file already open in the legacy slot is closed first, so a failed open leaves the slot
  // Free.
  filesOf(call).legacy.close();
  openInto(call, filesOf(call).legacy, opening);
}

void file_close(Call& call, RValue&) {
  TextFile& f = filesOf(call).legacy;
  // Closing a free legacy slot is reported, unlike file_text_close, and so is a failed flush.
  if (f.state() == State::Free || !f.close()) report(call, "Error closing file.");
}

template <class Slot>
void readString(Call& call, RValue& result) {
  if (TextFile* f = Slot::reading(call)) {
    if (const auto s = f->readString())
      setText(result, *s);
    else
      report(call, "Error reading string.");
  }
}

template <class Slot>
void readReal(Call& call, RValue& result) {
  if (TextFile* f = Slot::reading(call)) {
    if (const auto x = f->readReal())
      result.setReal(*x);
    else
      report(call, "Error reading real.");
  }
}

template <class Slot>
void readln(Call& call, RValue&) {
  if (TextFile* f = Slot::reading(call); f && !f->readln()) report(call, "Error reading line.");
}

template <class Slot>
void eof(Call& call, RValue& result) {
  if (TextFile* f = Slot::testing(call)) result.setReal(f->eof() ? 1 : 0);
}

template <class Slot>
void eoln(Call& call, RValue& result) {
  if (TextFile* f = Slot::testing(call)) result.setReal(f->eoln() ? 1 : 0);
}

template <class Slot>
void writeString(Call& call, RValue&) {
  if (TextFile* f = Slot::writing(call)) f->write(textArg(call, Slot::kData));
}

template <class Slot>
void writeReal(Call& call, RValue&) {
  if (TextFile* f = Slot::writing(call)) f->write(writeTextReal(realArg(call, Slot::kData)));
}

template <class Slot>
void writeln(Call& call, RValue&) {
  // Lines are written ending in CR LF on every platform.
  if (TextFile* f = Slot::writing(call)) f->write("\r\n");
}

// The third field is the argument count: numbered functions take the id first, so their writes
// take two, while legacy ones take no id.
constexpr script::FunctionSpec kFunctions[] = {
    {"file_text_open_read", textOpen<Opening::Read>, 1},
    {"file_text_open_write", textOpen<Opening::Write>, 1},
    {"file_text_open_append", textOpen<Opening::Append>, 1},
    {"file_text_close", file_text_close, 1},
    {"file_text_read_string", readString<Numbered>, 1},
    {"file_text_read_real", readReal<Numbered>, 1},
    {"file_text_readln", readln<Numbered>, 1},
    {"file_text_eof", eof<Numbered>, 1},
    {"file_text_eoln", eoln<Numbered>, 1},
    {"file_text_write_string", writeString<Numbered>, 2},
    {"file_text_write_real", writeReal<Numbered>, 2},
    {"file_text_writeln", writeln<Numbered>, 1},
    {"file_open_read", legacyOpen<Opening::Read>, 1},
    {"file_open_write", legacyOpen<Opening::Write>, 1},
    {"file_open_append", legacyOpen<Opening::Append>, 1},
    {"file_close", file_close, 0},
    {"file_read_string", readString<Legacy>, 0},
    {"file_read_real", readReal<Legacy>, 0},
    {"file_readln", readln<Legacy>, 0},
    {"file_eof", eof<Legacy>, 0},
    {"file_eoln", eoln<Legacy>, 0},
    {"file_write_string", writeString<Legacy>, 1},
    {"file_write_real", writeReal<Legacy>, 1},
    {"file_writeln", writeln<Legacy>, 0},
};

}  // namespace

std::span<const script::FunctionSpec> textFileFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
