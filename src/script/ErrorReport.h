#pragma once
#include <string>
#include <string_view>

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

// The error window: shows one message and tells whether the player chose Ignore. A fatal error
// is shown without the Ignore button.
class ErrorWindow {
 public:
  virtual ~ErrorWindow() = default;
  virtual bool showError(std::string_view message, bool canIgnore) = 0;
};

// Error state shared by the compiler, the interpreter and every reporter.
struct ErrorState {
  std::string lastError;   // message of the most recent code error
  bool codeError = false;  // the first error of a pass or execution wins
  bool errorOccurred = false;
  std::string errorLast;
  bool aborting = false;
  bool logStarted = false;
};

// The action context that ReportActionError puts in front of a message; set by event dispatch.
struct ErrorContext {
  std::int32_t eventType = 0;
  std::int32_t eventNumber = 0;
  std::int32_t objectIndex = -1;
  std::int32_t actionIndex = 0;
  std::string eventDisplayName;  // the event's display name, or the time line's moment
  std::string objectName;        // or the time line's name for a time-line moment
  // Fills the two names from the numbers when a report needs them; events run far more often
  // than errors happen, so the names are not kept up to date. None: the names are used as set.
  void (*nameContext)(const Runtime& rt, ErrorContext& context) = nullptr;
};

inline constexpr std::int32_t kTimeLineEventType = 100000;

void ShowError(Runtime& rt, std::string_view message, bool fatal);
void ReportActionError(Runtime& rt, std::string_view message, bool fatal);

}  // namespace tessaly::script
