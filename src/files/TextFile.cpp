/*
 * Wraps one C stdio stream as a text file slot that reads a line piece by piece and writes raw
 * text. Reads stop before a CR or LF and push it back, so eoln and readln still see that line end
 * afterwards. readln swallows CR LF as one line end, and a lone CR or a lone LF also counts as
 * one. Errors come from ferror after each loop, so reaching end of file is not a failure and a
 * read at the end gives an empty result.
 */
#include "files/TextFile.h"

#include "files/RealText.h"

namespace tessaly::files {

namespace {

bool lineEnd(int c) {
  return c == '\r' || c == '\n';
}

}  // namespace

void TextFile::open(FileHandle file, State state) {
  file_ = std::move(file);
  // A null handle leaves the slot Free, so a failed open never looks open.
  state_ = file_ ? state : State::Free;
}

bool TextFile::close() {
  const bool ok = !file_ || std::fflush(file_.get()) == 0;
  file_.reset();
  state_ = State::Free;
  return ok;
}

int TextFile::peek() {
  const int c = getc_unlocked(file_.get());
  if (c != EOF) std::ungetc(c, file_.get());
  return c;
}

std::optional<std::string> TextFile::readString() {
  std::string out;
  for (int c; (c = getc_unlocked(file_.get())) != EOF;) {
    if (lineEnd(c)) {
      std::ungetc(c, file_.get());
      break;
    }
    out += static_cast<char>(c);
  }
  if (std::ferror(file_.get())) return std::nullopt;
  return out;
}

std::optional<double> TextFile::readReal() {
  TextRealReader reader;
  for (int c; (c = getc_unlocked(file_.get())) != EOF;) {
    if (lineEnd(c)) {
      std::ungetc(c, file_.get());
      break;
    }
    if (!reader.take(static_cast<char>(c))) break;  // the ending character is consumed
  }
  if (std::ferror(file_.get())) return std::nullopt;
  return reader.value();
}

bool TextFile::readln() {
  int c;
  while ((c = getc_unlocked(file_.get())) != EOF && !lineEnd(c)) {
  }
  if (c == '\r' && peek() == '\n') getc_unlocked(file_.get());
  return !std::ferror(file_.get());
}

bool TextFile::eof() {
  return peek() == EOF;
}

bool TextFile::eoln() {
  const int c = peek();
  return c == EOF || lineEnd(c);
}

bool TextFile::write(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size();
}

}  // namespace tessaly::files
