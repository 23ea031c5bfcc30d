#include "platform/sdl/SdlLoadWindow.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace tessaly::platform {

namespace {

// The window's background: the desktop's button-face grey.
constexpr std::uint8_t kButtonFace = 240;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface wrap(const Picture& picture) {
  Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.bgra.data()), picture.width,
                                               picture.height, 32, picture.width * 4,
                                               SDL_PIXELFORMAT_BGRA32));
  if (s) SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
  return s;
}

void drawControl(SDL_Surface* canvas, const ImageControl& control) {
  if (!control.visible || !control.picture || control.bounds.width <= 0 || control.bounds.height <= 0) return;
  Surface source = wrap(*control.picture);
  if (!source) return;
  SDL_Rect target{control.bounds.left, control.bounds.top, control.bounds.width, control.bounds.height};
  if (control.stretch) {
    SDL_BlitScaled(source.get(), nullptr, canvas, &target);
    return;
  }
  SDL_Rect visible{0, 0, std::min(source->w, target.w), std::min(source->h, target.h)};
  SDL_BlitSurface(source.get(), &visible, canvas, &target);
}

// The label's text is not drawn yet: it needs the text rasteriser of the graphics code.
Surface compose(const LoadWindowState& state) {
  Surface canvas(
      SDL_CreateRGBSurfaceWithFormat(0, state.window.width, state.window.height, 32, SDL_PIXELFORMAT_BGRA32));
  if (!canvas) return canvas;
  SDL_FillRect(canvas.get(), nullptr, SDL_MapRGB(canvas->format, kButtonFace, kButtonFace, kButtonFace));
  for (const ImageControl* control : {&state.image, &state.emptyBar, &state.fullBar})
    drawControl(canvas.get(), *control);
  return canvas;
}

void processPendingMessages() {
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event))
    if (event.type == SDL_QUIT) quit = true;
  // A quit request (Ctrl-C, the session ending) must outlive the drain so the game loop sees it.
  if (quit) {
    SDL_Event again{};
    again.type = SDL_QUIT;
    SDL_PushEvent(&again);
  }
}

}  // namespace

SdlLoadWindow::~SdlLoadWindow() {
  hide();
  if (video_ == Video::Ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlLoadWindow::videoReady() {
  if (video_ == Video::Untried) {
    // A window surface backed by a texture would recreate the window and lose its shape; the loading
    // window is small enough for a plain software surface.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? Video::Ready : Video::Unavailable;
    if (video_ == Video::Ready) {
      const std::string_view driver = SDL_GetCurrentVideoDriver();
      if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_ = Video::Unavailable;
      }
    }
  }
  return video_ == Video::Ready;
}

ScreenSize SdlLoadWindow::screenSize() {
  SDL_DisplayMode mode;
  if (!videoReady() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

void SdlLoadWindow::show(const LoadWindowState& state) {
  hide();
  if (!videoReady()) return;
  const Rect& r = state.window;
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR;
  Surface content = compose(state);
  if (state.transparentColour && content) {
    // Shaped windows take no negative position; a window larger than the screen starts at its corner.
    window_ = SDL_CreateShapedWindow("", static_cast<unsigned>(std::max(r.left, 0)),
                                     static_cast<unsigned>(std::max(r.top, 0)),
                                     static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), flags);
    if (window_) {
      const std::uint32_t key = *state.transparentColour;
      SDL_WindowShapeMode mode;
      mode.mode = ShapeModeColorKey;
      mode.parameters.colorKey = SDL_Color{static_cast<Uint8>(key >> 16), static_cast<Uint8>(key >> 8),
                                           static_cast<Uint8>(key), 255};
      SDL_SetWindowShape(window_, content.get(), &mode);
    }
  }
  // A window system without shaped windows still shows the window, just not see-through.
  if (!window_) window_ = SDL_CreateWindow("", r.left, r.top, r.width, r.height, flags);
  if (!window_) return;
  if (state.alpha) SDL_SetWindowOpacity(window_, static_cast<float>(*state.alpha) / 255.0f);
  cursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  if (cursor_) SDL_SetCursor(cursor_);
  SDL_ShowWindow(window_);
  update(state);
}

void SdlLoadWindow::update(const LoadWindowState& state) {
  if (window_) draw(state);
  processPendingMessages();
}

void SdlLoadWindow::draw(const LoadWindowState& state) {
  Surface content = compose(state);
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!content || !target) return;
  SDL_BlitSurface(content.get(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void SdlLoadWindow::hide() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (cursor_) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(cursor_);
  }
  cursor_ = nullptr;
}

}  // namespace tessaly::platform
