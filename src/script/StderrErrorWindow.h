#pragma once
#include <ostream>

#include "script/ErrorReport.h"

namespace tessaly::script {

// The error window of a headless run: the whole message on standard error, and Ignore chosen.
class StderrErrorWindow : public ErrorWindow {
 public:
  explicit StderrErrorWindow(std::ostream& out) : out_(out) {}
  bool showError(std::string_view message, bool canIgnore) override;

 private:
  std::ostream& out_;
};

}  // namespace tessaly::script
