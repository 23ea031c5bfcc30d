#include "builder/Kinds.h"
#include "builder/Pictures.h"
#include "graphics/FontRenderer.h"

namespace tessaly::builder {

namespace {

template <class Io, class R>
void mapFace(Io& io, R& f) {
  io.field("face", f.face);
  io.field("size", f.size);
  io.field("bold", f.bold);
  io.field("italic", f.italic);
  io.field("first", f.first);
  io.field("last", f.last);
}

// Metrics by character code: "65": [x, y, width, height, advance, offset]; codes left out are zero.
void readGlyphs(const Json& value, const Where& where, format::FontRecord& f) {
  expectObject(value, where);
  for (const auto& [key, item] : value.items()) {
    const Where at = where.key(key);
    std::size_t used = 0;
    int code = -1;
    try {
      code = std::stoi(key, &used);
    } catch (const std::exception&) {
    }
    if (used != key.size() || code < 0 || code > 255) at.fail("expected a character code 0 to 255 as the key");
    if (expectArray(item, at).size() != 6) at.fail("expected [x, y, width, height, advance, offset]");
    auto& g = f.glyphs[static_cast<std::size_t>(code)];
    std::int32_t* fields[] = {&g.x, &g.y, &g.width, &g.height, &g.advance, &g.offset};
    for (std::size_t i = 0; i < 6; ++i) *fields[i] = toInt(item[i], at.index(i));
  }
}

Json writeGlyphs(const format::FontRecord& f) {
  Json glyphs = Json::object();
  for (std::size_t code = 0; code < f.glyphs.size(); ++code) {
    const auto& g = f.glyphs[code];
    if (g != format::GlyphMetrics{}) glyphs[std::to_string(code)] = {g.x, g.y, g.width, g.height, g.advance, g.offset};
  }
  return glyphs;
}

// A new font in the editor is Arial; the rest are the record's own defaults.
format::FontRecord fontDefaults() {
  format::FontRecord f;
  f.face = "Arial";
  return f;
}

}  // namespace

// The glyph image is `NAME.png` (its alpha channel is the coverage) unless "image" names another
// file; with "image": null the texture is given by "textureWidth", "textureHeight" and an "alpha"
// file of raw bytes, which only unpacked games with an irregular texture need. A font with
// neither glyph image nor metrics is rendered from its face, size, style and range, as the
// editor rendered it when it saved the font.
format::FontRecord readFont(BuildContext& ctx, const ResourceEntry& entry) {
  bool render = false;
  format::FontRecord font = readResourceJson(ctx, entry, fontDefaults(), [&](FieldReader& io, format::FontRecord& f) {
    mapFace(io, f);
    const Json* glyphs = io.take("glyphs");
    if (glyphs) readGlyphs(*glyphs, io.at("glyphs"), f);
    const Json* image = io.take("image");
    const bool named = image && !image->is_null();
    const std::string path = joinPath(io.folder(), named ? toText(*image, io.at("image")) : entry.stem + ".png");
    render = !image && !glyphs && !ctx.files.exists(path);
    if (!render && (named || !image)) {
      if (!image && !ctx.files.exists(path))
        io.at("image").fail("file " + path + " not found; glyph metrics need their glyph image");
      const format::ImageRecord picture = readPicture(ctx, path, io.at("image"));
      f.textureWidth = picture.width;
      f.textureHeight = picture.height;
      for (std::size_t i = 3; i < picture.pixels.size(); i += 4) f.alpha.push_back(picture.pixels[i]);
    }
    io.field("textureWidth", f.textureWidth);
    io.field("textureHeight", f.textureHeight);
    if (const Json* alpha = io.take("alpha"))
      f.alpha = ctx.files.readBytes(joinPath(io.folder(), toText(*alpha, io.at("alpha"))), io.at("alpha"));
  });
  if (!render) return font;
  graphics::FontRenderer renderer;
  return renderer.render({font.face, font.size, font.bold, font.italic, font.first, font.last});
}

void writeFont(const UnpackContext& ctx, const ResourceEntry& entry, const format::FontRecord& f) {
  SideFiles side(&ctx.out, entry.folder, "");
  Json json = writeFields(ctx, side, f, fontDefaults(), [](auto& io, auto& r) { mapFace(io, r); });
  json["glyphs"] = writeGlyphs(f);
  const format::ImageRecord texture{f.textureWidth, f.textureHeight, {}};
  if (f.textureWidth > 0 && f.textureHeight > 0 && f.alpha.size() == static_cast<std::size_t>(format::pixelCount(texture))) {
    format::ImageRecord picture = texture;
    for (std::uint8_t a : f.alpha) picture.pixels.insert(picture.pixels.end(), {255, 255, 255, a});
    const std::string path = side.add(entry.stem, ".png", encodePicture(picture));
    if (path != entry.stem + ".png") json["image"] = path;
  } else {
    json["image"] = nullptr;
    if (f.textureWidth != 0) json["textureWidth"] = f.textureWidth;
    if (f.textureHeight != 0) json["textureHeight"] = f.textureHeight;
    if (!f.alpha.empty()) json["alpha"] = side.add(entry.stem, ".alpha", f.alpha);
  }
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
