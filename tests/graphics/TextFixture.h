#pragma once
// A runtime with the graphics on a recording device and fonts of made-up metrics, so that text
// layout and the quads of glyphs can be checked exactly.
#include <map>

#include "runtime/Subsystems.h"
#include "functions/FunctionFixture.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"
#include "graphics/SpriteSource.h"
#include "world/World.h"

namespace tessaly::graphics::testing {

// Characters first..last, each 10 wide and 20 high, except ' ' (5), 'i' (4), '-' (6) and 'j'
// (advance 8, drawn one pixel left of the pen); glyph c sits at x = 12 (c - 32) in a 2048 x 20
// texture.
inline format::FontRecord gridFont(std::int32_t first = 32, std::int32_t last = 127) {
  format::FontRecord f;
  f.face = "Grid";
  f.first = first;
  f.last = last;
  for (std::int32_t c = first; c <= last; ++c) {
    const std::int32_t advance = c == ' ' ? 5 : c == 'i' ? 4 : c == '-' ? 6 : c == 'j' ? 8 : 10;
    f.glyphs[static_cast<std::size_t>(c)] = {12 * (c - 32), 0, advance + 1, 20, advance, c == 'j' ? -1 : 0};
  }
  f.textureWidth = 2048;
  f.textureHeight = 20;
  f.alpha.assign(2048 * 20, 255);
  return f;
}

// Sprites as the drawing code sees them, each image given by its alpha bytes.
class FakeSprites : public SpriteSource {
 public:
  struct Sprite {
    SpriteView view;
    std::vector<format::ImageRecord> images;
    std::int32_t firstTexture = 0;
  };
  const SpriteView* sprite(std::int32_t index) const override {
    const auto it = sprites.find(index);
    return it == sprites.end() ? nullptr : &it->second.view;
  }
  std::int32_t texture(std::int32_t index, std::int64_t image) const override {
    const Sprite& s = sprites.at(index);
    return s.firstTexture + static_cast<std::int32_t>(image % s.view.imageCount);
  }
  const format::ImageRecord* image(std::int32_t index, std::int64_t image) const override {
    const Sprite& s = sprites.at(index);
    return &s.images[static_cast<std::size_t>(image % s.view.imageCount)];
  }
  // An image of the given width whose rows are '#' (opaque) and '.' (clear).
  static format::ImageRecord picture(std::initializer_list<const char*> rows) {
    format::ImageRecord image{static_cast<std::int32_t>(std::string_view(*rows.begin()).size()),
                              static_cast<std::int32_t>(rows.size()), {}};
    for (const char* row : rows)
      for (const char* c = row; *c; ++c)
        image.pixels.insert(image.pixels.end(), {0, 0, 0, static_cast<std::uint8_t>(*c == '#' ? 255 : 0)});
    return image;
  }
  std::map<std::int32_t, Sprite> sprites;
};

class TextFixture : public functions::FunctionFixture {
 protected:
  TextFixture() {
    runtime::install(rt, {"graphics", "world"});  // the text actions draw the world's score
    g().setDevice(&device);
  }
  Graphics& g() { return graphics(rt); }

  // Fills the font table with `fonts` (an empty optional leaves the slot empty), with textures.
  void loadFonts(std::vector<std::optional<format::FontRecord>> fonts) {
    format::ResourceList<format::FontRecord> list;
    for (std::size_t i = 0; i < fonts.size(); ++i)
      list.slots.push_back({"fnt_" + std::to_string(i), std::move(fonts[i])});
    g().fonts.load(list);
    g().fonts.makeTextures(g().textures);
  }

  // The top-left corner of each quad drawn since the last call.
  std::vector<std::pair<float, float>> takeCorners() {
    std::vector<std::pair<float, float>> corners;
    for (const auto& draw : device.draws) corners.emplace_back(draw.vertices[0].x, draw.vertices[0].y);
    device.draws.clear();
    return corners;
  }

  RecordingDevice device;
};

}  // namespace tessaly::graphics::testing
