/*
 * Collects error messages as display lines and joins them into the window's text.
 */
#include "script/ErrorLines.h"

namespace tessaly::script {

void ErrorLines::add(std::string_view message) {
  lines_.emplace_back();
  // The separator is a line of 43 underscores.
  lines_.emplace_back(43, '_');
  std::string line;
  for (char c : message) {
    if (c == '\r') {
      lines_.push_back(std::move(line));
      line.clear();
    } else if (c != '\n') {
      line.push_back(c);
    }
  }
  // The text after the last CR ends the message, even when it is empty.
  lines_.push_back(std::move(line));
}

std::string ErrorLines::text() const {
  std::string out;
  for (const std::string& l : lines_) out += l + "\n";
  return out;
}

}  // namespace tessaly::script
