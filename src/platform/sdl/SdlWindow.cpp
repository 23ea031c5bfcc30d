#include <SDL.h>

#include <stdexcept>

#include "platform/Window.h"
#include "platform/sdl/SdlInputEvents.h"

namespace tessaly::platform {

namespace {

class SdlWindow final : public Window {
 public:
  SdlWindow(bool headless, int width, int height) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("video: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      SDL_DestroyWindow(window_);
      throw std::runtime_error(std::string("OpenGL 3.3: ") + SDL_GetError());
    }
  }

  ~SdlWindow() override {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void setClientSize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }
  void setCaption(const std::string& caption) override { SDL_SetWindowTitle(window_, caption.c_str()); }
  void show() override { SDL_ShowWindow(window_); }
  void swapBuffers() override { SDL_GL_SwapWindow(window_); }

  void processMessages(WindowEvents& events) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: events.closeRequested(); break;
        default: sdl::deliverInputEvent(e, events); break;
      }
    }
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<Window> openGameWindow(bool headless, int width, int height) {
  return std::make_unique<SdlWindow>(headless, width, height);
}

}  // namespace tessaly::platform
