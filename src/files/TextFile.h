#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "files/OpenFile.h"

namespace tessaly::files {

// A text file slot: free, open for reading or open for writing. Lines end in CR LF when written
// and in CR LF, LF or CR when read.
class TextFile {
 public:
  enum class State { Free = 0, Reading = 1, Writing = 2 };

  State state() const { return state_; }
  void open(FileHandle file, State state);
  // False when the buffered data could not be written out.
  bool close();

  // The rest of the line; the line end stays.
  std::optional<std::string> readString();
  // A number by the text files' own rule (see RealText.h); the line end stays.
  std::optional<double> readReal();
  // Skips past the next line end.
  bool readln();
  bool eof();
  bool eoln();

  bool write(std::string_view text);

 private:
  int peek();

  FileHandle file_;
  State state_ = State::Free;
};

}  // namespace tessaly::files
