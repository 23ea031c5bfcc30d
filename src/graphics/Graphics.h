#pragma once
#include <cstdint>
#include <vector>

#include "graphics/CBackground.h"
#include "graphics/Device.h"
#include "graphics/FontTable.h"
#include "graphics/Display.h"
#include "graphics/DrawState.h"
#include "graphics/SpriteSource.h"
#include "graphics/SurfaceTable.h"
#include "graphics/TextureTable.h"
#include "graphics/ViewPorts.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::graphics {

// The size of the current room: the area tiled drawing covers. The world sets it when a room starts.
struct RoomSize {
  double width = 640;
  double height = 480;
};

// The graphics state of a runtime. The device belongs to whoever opened the window; without one
// (unit tests of other subsystems) nothing is drawn and no texture exists.
class Graphics : public runtime::SubsystemState {
 public:
  Graphics(std::vector<std::string>& backgroundNames, std::vector<std::string>& fontNames)
      : backgrounds(backgroundNames), fonts(fontNames) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void setDevice(Device* device);
  Device* device() const { return device_; }

  // The device state games change (blend mode, interpolation, ...); pushed to the device on change.
  const RenderState& state() const { return state_; }
  void setState(const RenderState& state);

  void setViewport(int x, int y, int width, int height);
  // The two-dimensional projection of the room rectangle (x, y, w, h) at `angle` degrees.
  void setProjection(double x, double y, double w, double h, double angle);

  // The back-buffer region: the part of the back buffer drawn each frame, presented and saved by
  // screenshots. Setting it points the viewport and the projection at the whole region.
  int regionWidth() const { return regionWidth_; }
  int regionHeight() const { return regionHeight_; }
  void setRegion(int width, int height);
  // After the display mode changed: the back buffer starts black again with the viewport and the
  // projection on the whole region, and the device gets its state again.
  void resetDevice();

  void draw(Primitive kind, std::int32_t texture, Addressing addressing, std::span<const Vertex> vertices);

  TextureTable textures;
  DrawState drawState;
  BackgroundTable backgrounds;
  FontTable fonts;
  TextState text;
  SurfaceTable surfaces;
  RoomSize roomSize;
  ViewPorts viewPorts;
  Display display{*this};
  SpriteSource* sprites = nullptr;  // none until the sprite subsystem is installed

 private:
  Device* device_ = nullptr;
  RenderState state_;
  int regionWidth_ = 640;
  int regionHeight_ = 480;
};

Graphics& graphics(Runtime& rt);
const Graphics& graphics(const Runtime& rt);
// Creates the graphics state of a fresh runtime and registers the graphics functions.
void installGraphics(Runtime& rt);

}  // namespace tessaly::graphics
