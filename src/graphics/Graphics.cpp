/*
 * Keeps the graphics state's copy of the device, the render state and the back-buffer region, and
 * forwards each change to the device only when one is attached, so a runtime without a device
 * keeps its settings but draws nothing. setRegion points the viewport and the projection at the
 * whole region, and resetDevice replays the region and the state onto a device that has lost them.
 * installGraphics builds the state from the runtime's background and font names and registers the
 * graphics function families.
 */
#include "graphics/Graphics.h"

#include "graphics/BackgroundFunctions.h"
#include "graphics/DisplayFamilies.h"
#include "graphics/DrawFamilies.h"
#include "graphics/Projection.h"
#include "graphics/TextFamilies.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

void Graphics::setDevice(Device* device) {
  device_ = device;
  textures.setDevice(device);
  // A newly attached device gets the current state at once, because setState only sends changes.
  if (device_) device_->setState(state_);
}

void Graphics::setState(const RenderState& state) {
  // An equal state is not sent again, so repeated calls with the same state cost the device
  // nothing.
  if (state == state_) return;
  state_ = state;
  if (device_) device_->setState(state_);
}

void Graphics::setViewport(int x, int y, int width, int height) {
  if (device_) device_->setViewport(x, y, width, height);
}

void Graphics::setProjection(double x, double y, double w, double h, double angle) {
  if (device_) device_->setTransform(projection2d(x, y, w, h, angle));
}

void Graphics::setRegion(int width, int height) {
  regionWidth_ = width;
  regionHeight_ = height;
  if (device_) device_->setBackBufferSize(width, height);
  // The viewport and the projection both cover the region, so region pixel (x, y) lands on
  // back-buffer pixel (x, y); a 640 x 480 region gets projection (0, 0, 640, 480) at angle 0.
  setViewport(0, 0, width, height);
  setProjection(0, 0, width, height, 0);
}

void Graphics::resetDevice() {
  if (!device_) return;
  // Render targets do not survive a reset: every surface id becomes invalid.
  freeAllSurfaces(*this);
  // Render target 0 is selected before setRegion replays the back-buffer size, the viewport and
  // the projection.
  device_->setRenderTarget(0);
  setRegion(regionWidth_, regionHeight_);
  device_->clear(0xFF000000, true, true);
  // The state is pushed directly, since setState would skip it as unchanged.
  device_->setState(state_);
}

void Graphics::draw(Primitive kind, std::int32_t texture, Addressing addressing, std::span<const Vertex> vertices) {
  // The texture id is turned into the device's handle through the texture table at each draw.
  if (device_) device_->draw(kind, textures.handle(texture), addressing, vertices);
}

Graphics& graphics(Runtime& rt) { return *rt.graphics; }
const Graphics& graphics(const Runtime& rt) { return *rt.graphics; }

void installGraphics(Runtime& rt) {
  rt.graphics = std::make_unique<Graphics>(rt.resourceNames.names(script::ResourceNames::Backgrounds),
                                   rt.resourceNames.names(script::ResourceNames::Fonts));
  registerTextFunctions(rt.functions);
  rt.functions.registerFamily(windowFunctions());
  rt.functions.registerFamily(windowMouseFunctions());
  rt.functions.registerFamily(displayFunctions());
  registerDrawingFunctions(rt.functions);
  rt.functions.registerFamily(backgroundFunctions());
}

}  // namespace tessaly::graphics
