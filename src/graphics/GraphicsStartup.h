#pragma once
#include <functional>
#include <string_view>

namespace tessaly {
class Runtime;
}
namespace tessaly::platform {
class Window;
}

namespace tessaly::graphics {

class Device;

// Asks the player a yes/no question; true for yes.
using Confirm = std::function<bool(std::string_view question)>;

// Prepares the game window and the device from the game settings, once before the first room:
// the display mode, the window's geometry and styles, the region and its scale, the device's
// state and the background textures. False when the game cannot start (the player refused the
// colour mode it needs). The window stays hidden until the first room shows it.
bool StartGraphics(Runtime& rt, platform::Window& window, Device& device, const Confirm& confirm);

}  // namespace tessaly::graphics
