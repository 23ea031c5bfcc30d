#pragma once
#include "platform/LoadWindow.h"

struct SDL_Window;
struct SDL_Cursor;

namespace tessaly::platform {

// The loading window as a borderless desktop window. Without a display it stays inert: nothing is
// shown and the screen size reads as 0 x 0.
class SdlLoadWindow : public LoadWindow {
 public:
  SdlLoadWindow() = default;
  ~SdlLoadWindow() override;
  SdlLoadWindow(const SdlLoadWindow&) = delete;
  SdlLoadWindow& operator=(const SdlLoadWindow&) = delete;

  ScreenSize screenSize() override;
  void show(const LoadWindowState& state) override;
  void update(const LoadWindowState& state) override;
  void hide() override;

 private:
  bool videoReady();
  void draw(const LoadWindowState& state);

  enum class Video { Untried, Ready, Unavailable };
  Video video_ = Video::Untried;
  SDL_Window* window_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
};

}  // namespace tessaly::platform
