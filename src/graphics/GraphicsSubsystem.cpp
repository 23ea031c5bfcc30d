#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "format/GameFile.h"
#include "graphics/DeferredDevice.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsStartup.h"
#include "platform/Window.h"
#include "runtime/Runtime.h"
#include "runtime/Subsystem.h"

namespace tessaly::graphics {

namespace {

bool loadResources(Runtime& rt, const format::GameFile& game) {
  graphics(rt).backgrounds.load(game.backgrounds);
  graphics(rt).fonts.load(game.fonts);
  return true;
}

// A visible window gets its device at once, so it never shows a frame no device painted;
// headless, the device is made when the game first draws, and a failure then ends the game as an
// unexpected error with the reason start-up would have given.
std::unique_ptr<Device> openDevice(runtime::Session& session) {
  if (!session.headless) return session.openDevice();
  return std::make_unique<DeferredDevice>([&session] {
    try {
      session.window->openContext();
      return session.openDevice();
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("cannot start the graphics: ") + e.what());
    }
  });
}

bool openDisplay(Runtime& rt, const format::GameFile&) {
  runtime::Session& session = rt.session;
  if (!session.openWindow || !session.openDevice) return true;  // a runtime without a platform draws nowhere
  // Headless, the question is printed and answered with its default, Yes.
  auto confirm = [&session](std::string_view question) {
    if (session.headless || !session.confirm) {
      session.show(question);
      return true;
    }
    return session.confirm(session.title, question);
  };
  try {
    session.window = session.openWindow(session.headless, 640, 480);
    session.device = openDevice(session);
    // Backgrounds get their textures here; then the sprites', then the fonts'.
    if (StartGraphics(rt, *session.window, *session.device, confirm)) return true;
  } catch (const std::exception& e) {
    std::cerr << "tessaly: cannot start the graphics: " << e.what() << "\n";
  }
  return false;
}

bool makeFontTextures(Runtime& rt, const format::GameFile&) {
  if (!rt.session.device) return true;
  Graphics& g = graphics(rt);
  g.fonts.makeTextures(g.textures);
  return true;
}

void releaseDevice(Runtime& rt) {
  graphics(rt).display.attach(nullptr);
  graphics(rt).setDevice(nullptr);
  rt.session.device.reset();
  rt.session.window.reset();
}

constexpr runtime::PrepareWork kPrepare[] = {
    {runtime::PrepareStage::LoadResources, loadResources},
    {runtime::PrepareStage::PrepareGraphics, openDisplay},
    {runtime::PrepareStage::MakeFontTextures, makeFontTextures},
};
constexpr runtime::ShutdownWork kShutdown[] = {{runtime::ShutdownStage::ReleaseDevice, releaseDevice}};

}  // namespace

extern const runtime::Subsystem kSubsystem{"graphics", installGraphics, kPrepare, kShutdown};

}  // namespace tessaly::graphics
