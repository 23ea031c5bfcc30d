#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioDevice.h"

namespace tessaly {
namespace graphics {
class Device;
}
namespace platform {
class Clipboard;
class Joysticks;
class Keyboard;
class Window;
}  // namespace platform
}  // namespace tessaly

namespace tessaly::runtime {

// How this run was started and what the platform provides for it. The program fills it in before
// the subsystems are installed; a test leaves the services empty, and then nothing is opened.
struct Session {
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool headless = true;
  std::string title;  // the game's, for the captions of questions asked before its window opens
  std::optional<std::uint32_t> seed;  // fixed random seed of the run
  std::string tempFolder;
  std::string audioOutFile;  // headless: the run's sound is written here instead of played
  // The game's own command line, starting with the game itself (parameter_string), and its folder
  // (program_directory): for `tessaly run` the game file's or project's, not the runner's.
  std::vector<std::string> parameters;
  std::string programDirectory;
  bool secure = false;  // secure mode for this run, whatever the preference says
  std::string keyStoreFolder;  // where the key store lives; empty: the user's configuration folder

  // The platform's services, supplied by the program from its backends.
  std::function<void(std::string_view text)> showMessage;  // a plain message box
  std::function<bool(std::string_view title, std::string_view question)> confirm;  // Yes / No
  std::function<std::unique_ptr<platform::Window>(bool headless, int width, int height)> openWindow;
  std::function<std::unique_ptr<graphics::Device>()> openDevice;  // on the window's current context
  std::function<std::unique_ptr<platform::Keyboard>()> openKeyboard;
  std::function<std::unique_ptr<platform::Joysticks>()> openJoysticks;
  std::function<std::unique_ptr<platform::Clipboard>()> openClipboard;
  std::function<std::unique_ptr<platform::AudioDevice>(int sampleRate, bool headless, platform::AudioRender render)>
      openAudioDevice;

  // What the graphics preparation opened; released by its shutdown.
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<graphics::Device> device;
  std::unique_ptr<platform::Keyboard> keyboard;
  std::unique_ptr<platform::Joysticks> joysticks;

  void show(std::string_view text) const {
    if (showMessage) showMessage(text);
  }
};

}  // namespace tessaly::runtime
