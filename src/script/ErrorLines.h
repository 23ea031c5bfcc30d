#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::script {

// The text of the error window: kept between errors, each message after an empty line and a
// separator, split at every CR with LF characters dropped.
class ErrorLines {
 public:
  void add(std::string_view message);
  void clear() { lines_.clear(); }
  const std::vector<std::string>& lines() const { return lines_; }
  std::string text() const;  // the lines joined with LF, as the window shows them

 private:
  std::vector<std::string> lines_;
};

}  // namespace tessaly::script
