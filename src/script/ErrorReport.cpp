/*
 * Turns code errors into reports. ReportActionError puts the action, event and object in front of
 * the message. ShowError then shows the window, clears input, writes the log and records the
 * error. A fatal outcome marks the run as aborting and sets the abort room code.
 */
#include "script/ErrorReport.h"

#include <fstream>

#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

constexpr const char* kLogFile = "game_errors.log";

void writeLog(ErrorState& state, std::string_view message) {
  // The first write of a run replaces the previous run's log; failures are ignored.
  std::ofstream log(kLogFile, std::ios::binary | (state.logStarted ? std::ios::app : std::ios::trunc));
  state.logStarted = true;
  log << message << "\r\n\r\n\r\n";
}

}  // namespace

void ShowError(Runtime& rt, std::string_view message, bool fatal) {
  ErrorState& state = rt.errors;
  // Once an abort has started, every later report is dropped.
  if (state.aborting) return;
  if (rt.settings.abortOnError) fatal = true;
  if (rt.settings.displayErrors && rt.errorWindow) {
    const bool ignored = rt.errorWindow->showError(message, !fatal);
    // Choosing anything but Ignore makes a non-fatal error fatal.
    if (!fatal && !ignored) fatal = true;
  }
  if (rt.clearInput) rt.clearInput(rt);
  if (rt.settings.writeErrors) writeLog(state, message);
  state.errorLast = std::string(message);
  state.errorOccurred = true;
  if (fatal) {
    state.aborting = true;
    rt.nextRoomCode = kNextRoomAbort;
  }
}

void ReportActionError(Runtime& rt, std::string_view message, bool fatal) {
  ErrorContext c = rt.errorContext;
  if (c.nameContext) c.nameContext(rt, c);
  std::string text = fatal ? "FATAL ERROR in\r\n" : "ERROR in\r\n";
  // actionIndex counts from zero, but the report counts from one.
  text += "action number " + std::to_string(c.actionIndex + 1) + "\r\n";
  // A time-line moment names its step and its time line instead of an event and an object.
  if (c.eventType == kTimeLineEventType) {
    text += "at time step " + std::to_string(c.eventNumber) + "\r\nof time line " + c.objectName + ":\r\n\r\n";
  } else {
    text += "of " + c.eventDisplayName + "\r\nfor object " + c.objectName + ":\r\n\r\n";
  }
  text += message;
  ShowError(rt, text, fatal);
}

}  // namespace tessaly::script
