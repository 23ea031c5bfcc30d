#pragma once
// A runtime with the graphics installed on a recording device; the drawing functions are called
// by name as compiled code reaches them.
#include <gmock/gmock.h>

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/Subsystems.h"
#include "functions/FunctionFixture.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"

namespace tessaly::graphics::testing {

using functions::Arg;
using functions::Args;
using Point = std::pair<double, double>;

class DrawFixture : public functions::FunctionFixture {
 protected:
  DrawFixture() {
    runtime::install(rt, {"graphics"});
    g().setDevice(&device);
  }
  Graphics& g() { return graphics(rt); }

  const RecordingDevice::Draw& lastDraw() {
    static const RecordingDevice::Draw none{};
    if (device.draws.empty()) {
      ADD_FAILURE() << "nothing was drawn";
      return none;
    }
    return device.draws.back();
  }
  static std::vector<Point> points(const RecordingDevice::Draw& draw) {
    std::vector<Point> out;
    for (const Vertex& v : draw.vertices) out.emplace_back(v.x, v.y);
    return out;
  }
  std::int32_t texture(std::int32_t w, std::int32_t h) {
    return g().textures.fromPixels(w, h,
                                   std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xFFFFFFFF));
  }

  RecordingDevice device;
};

// Vertex positions are single precision.
MATCHER_P2(At, x, y, "") {
  return std::abs(arg.first - x) < 1e-4 && std::abs(arg.second - y) < 1e-4;
}

}  // namespace tessaly::graphics::testing
