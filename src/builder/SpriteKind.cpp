/*
 * Converts sprites between their record form and a JSON file with picture files. When every frame
 * has pixels and all frames share one size, the frames are written as a single horizontal PNG
 * strip. Otherwise each frame is written as its own image in the sprite's side folder. Reading
 * also accepts an animated GIF whose frames become the sprite's frames. Masks are written as shape
 * and box settings when one of the combinations tried rebuilds the stored masks exactly, and
 * otherwise as black and white pictures.
 */
#include <cstring>

#include "builder/Kinds.h"
#include "builder/Pictures.h"
#include "builder/SpriteMasks.h"

namespace tessaly::builder {

namespace {

using format::ImageRecord;
using format::MaskRecord;

// Each shape's number is the value stored in the mask record.
constexpr Choice kShapes[] = {{"precise", 0}, {"rectangle", 1}, {"ellipse", 2}, {"diamond", 3}};
constexpr Choice kBoxModes[] = {{"automatic", 0}, {"full", 1}};

template <class Io, class R>
void mapOrigin(Io& io, R& s) {
  io.field("xoffset", s.xoffset);
  io.field("yoffset", s.yoffset);
  io.field("separateMasks", s.separateMasks);
}

// "box" is "automatic", "full" or the manual box {"left", "top", "right", "bottom"}.
template <class Io, class R>
void mapMaskSettings(Io& io, R& m) {
  io.choice("shape", m.shape, kShapes);
  // Io::reading picks the direction at compile time, since "box" can be either a name or an object
  // and so cannot use io.choice.
  if constexpr (Io::reading) {
    if (const Json* box = io.take("box")) {
      if (box->is_object()) {
        // Mode 2 is the manual box, and only that mode takes its edges from the file.
        m.boxMode = 2;
        io.object("box", [&](FieldReader& b) {
          b.field("left", m.left);
          b.field("top", m.top);
          b.field("right", m.right);
          b.field("bottom", m.bottom);
        });
      } else {
        m.boxMode = resolveChoice(kBoxModes, *box, io.at("box"));
      }
    }
  } else {
    // The writer uses the object form only for mode 2, and the mode's name otherwise.
    io.json()["box"] = m.boxMode == 2 ? Json{{"left", m.left}, {"top", m.top}, {"right", m.right}, {"bottom", m.bottom}}
                                      : referChoice(kBoxModes, m.boxMode);
  }
  io.field("tolerance", m.tolerance);
}

std::vector<ImageRecord> splitStrip(const ImageRecord& strip, std::int32_t count, const Where& where) {
  // For example, a 96x32 picture with count 3 gives three 32x32 frames, while a width of 100 is
  // refused. count is at least 1 here, because readImages returns earlier for 0.
  if (strip.width % count != 0)
    where.fail("the picture is " + std::to_string(strip.width) + " pixels wide, not a multiple of " +
               std::to_string(count) + " frames");
  const std::int32_t w = strip.width / count;
  std::vector<ImageRecord> images(static_cast<std::size_t>(count), ImageRecord{w, strip.height, {}});
  for (std::int32_t i = 0; i < count; ++i) {
    auto& pixels = images[static_cast<std::size_t>(i)].pixels;
    pixels.resize(static_cast<std::size_t>(w) * strip.height * 4);
    for (std::int32_t y = 0; y < strip.height; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y) * w * 4],
                  &strip.pixels[(static_cast<std::size_t>(y) * strip.width + static_cast<std::size_t>(i) * w) * 4],
                  static_cast<std::size_t>(w) * 4);
  }
  return images;
}

ImageRecord joinStrip(const std::vector<ImageRecord>& images) {
  // The caller must pass at least one image, all the same size; writeImages checks both before
  // calling.
  const std::int32_t w = images[0].width, h = images[0].height, n = static_cast<std::int32_t>(images.size());
  ImageRecord strip{w * n, h, base::Bytes(static_cast<std::size_t>(w) * n * h * 4)};
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t y = 0; y < h; ++y)
      std::memcpy(&strip.pixels[(static_cast<std::size_t>(y) * w * n + static_cast<std::size_t>(i) * w) * 4],
                  &images[static_cast<std::size_t>(i)].pixels[static_cast<std::size_t>(y) * w * 4],
                  static_cast<std::size_t>(w) * 4);
  return strip;
}

// "images" lists the pictures one by one; otherwise "image" (NAME.png unless given) is a strip of
// "frames" equal pictures side by side (1 unless given), or an animated GIF with its own frames.
void readImages(FieldReader& io, const ResourceEntry& entry, std::vector<ImageRecord>& images) {
  // All three keys are looked up before branching, so each is accounted for whichever form the
  // file uses.
  const Json* list = io.take("images");
  const Json* image = io.take("image");
  const Json* frames = io.take("frames");
  if (list) {
    if (image || frames) io.at("images").fail("give either \"images\" or \"image\" and \"frames\"");
    for (std::size_t i = 0; i < expectArray(*list, io.at("images")).size(); ++i)
      images.push_back(readImageValue(io.context(), (*list)[i], io.at("images").index(i), io.folder()));
    return;
  }
  const std::int32_t count = frames ? toInt(*frames, io.at("frames")) : 1;
  if (count < 0) io.at("frames").fail("cannot be negative");
  // "frames": 0 means no frames at all, and then no picture file is read.
  if (count == 0) return;
  const std::string path = joinPath(io.folder(), image ? toText(*image, io.at("image")) : entry.stem + ".png");
  std::vector<ImageRecord> pictures = readPictureFrames(io.context(), path, io.at("image"));
  if (pictures.size() > 1) {
    // An animated GIF gives its own frames, so any "frames" key alongside it is refused, even
    // "frames": 1.
    if (frames) io.at("frames").fail(path + " is animated and gives its own frames");
    images = std::move(pictures);
  } else {
    // A single picture is split by count; with count 1 the picture itself is the one frame.
    images = splitStrip(pictures[0], count, io.at("frames"));
  }
}

void writeImages(Json& json, SideFiles& top, SideFiles& sub, const ResourceEntry& entry,
                 const std::vector<ImageRecord>& images) {
  if (images.empty()) {
    // No frames is written as "frames": 0, which readImages turns back into an empty list.
    json["frames"] = 0;
    return;
  }
  // The strip form needs every frame to have pixels and the same size as the first; otherwise each
  // frame is written separately, named by its index.
  const bool strip = std::all_of(images.begin(), images.end(), [&](const ImageRecord& i) {
    return hasPicture(i) && i.width == images[0].width && i.height == images[0].height;
  });
  if (!strip) {
    Json list = Json::array();
    for (std::size_t i = 0; i < images.size(); ++i) list.push_back(writeImageValue(sub, images[i], std::to_string(i)));
    json["images"] = std::move(list);
    return;
  }
  const std::string path = top.add(entry.stem, ".png", encodePicture(joinStrip(images)));
  // "image" and "frames" are written only when they differ from readImages' defaults of NAME.png
  // and 1.
  if (path != entry.stem + ".png") json["image"] = path;
  if (images.size() != 1) json["frames"] = images.size();
}

// Masks as stored, for games whose masks no mask settings reproduce: each a black and white
// picture (white where the mask is set) and its box.
void readMasks(FieldReader& io, const Json& list, std::vector<MaskRecord>& masks) {
  const Where where = io.at("masks");
  for (std::size_t i = 0; i < expectArray(list, where).size(); ++i) {
    const Where at = where.index(i);
    FieldReader m(io.context(), expectObject(list[i], at), at, io.folder());
    MaskRecord& mask = masks.emplace_back();
    for (auto [key, value] : {std::pair{"width", &mask.width}, {"height", &mask.height}, {"left", &mask.left},
                              {"top", &mask.top}, {"right", &mask.right}, {"bottom", &mask.bottom}})
      m.field(key, *value);
    const std::int64_t count = format::maskBitCount(mask);
    // The bits are sized by maskBitCount and all cleared first, so a mask with no "bits", or with
    // null, stays empty.
    mask.bits.assign(static_cast<std::size_t>(count), false);
    if (const Json* bits = m.take("bits"); bits && !bits->is_null()) {
      const ImageRecord picture = readImageValue(io.context(), *bits, at.key("bits"), io.folder());
      if (picture.width != mask.width || picture.height != mask.height) at.key("bits").fail("picture size differs from the mask's");
      // Each bit comes from the alpha byte of its pixel (offset 3); writeMasks writes each pixel
      // as four equal bytes, so the alpha matches white or black.
      for (std::size_t b = 0; b < mask.bits.size(); ++b) mask.bits[b] = picture.pixels[b * 4 + 3] > 127;
    }
    m.finish();
  }
}

Json writeMasks(SideFiles& sub, const std::vector<MaskRecord>& masks) {
  Json list = Json::array();
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const MaskRecord& m = masks[i];
    Json item = {{"width", m.width}, {"height", m.height}, {"left", m.left},
                 {"top", m.top},     {"right", m.right},   {"bottom", m.bottom}};
    // A mask with no set bit gets no "bits" picture, and reading restores it as all clear.
    if (std::find(m.bits.begin(), m.bits.end(), true) != m.bits.end()) {
      ImageRecord picture{m.width, m.height, {}};
      for (bool bit : m.bits) picture.pixels.insert(picture.pixels.end(), 4, bit ? 255 : 0);
      item["bits"] = sub.add("mask" + std::to_string(i), ".png", encodePicture(picture));
    }
    list.push_back(std::move(item));
  }
  return list;
}

// The settings that remake the stored masks, trying the usual ones.
std::optional<MaskSettings> findMaskSettings(const format::SpriteRecord& s) {
  // Tries the automatic and full box modes with each of the four shapes, at the default tolerance,
  // and takes the first exact match; a manual box is never tried.
  for (std::int32_t boxMode : {0, 1})
    for (std::int32_t shape : {0, 1, 2, 3}) {
      const MaskSettings settings{.shape = shape, .boxMode = boxMode};
      if (buildMasks(s.images, s.separateMasks, settings) == s.masks) return settings;
    }
  return std::nullopt;
}

}  // namespace

format::SpriteRecord readSprite(BuildContext& ctx, const ResourceEntry& entry) {
  return readResourceJson(ctx, entry, format::SpriteRecord{}, [&](FieldReader& io, format::SpriteRecord& s) {
    mapOrigin(io, s);
    readImages(io, entry, s.images);
    const Json* masks = io.take("masks");
    // Because && short-circuits, "mask" is looked up only when "masks" is present.
    if (masks && io.take("mask")) io.at("masks").fail("give either \"mask\" or \"masks\"");
    MaskSettings settings;
    io.object("mask", [&](FieldReader& m) { mapMaskSettings(m, settings); });
    if (masks) readMasks(io, *masks, s.masks);
    else s.masks = buildMasks(s.images, s.separateMasks, settings);
  });
}

void writeSprite(const UnpackContext& ctx, const ResourceEntry& entry, const format::SpriteRecord& s) {
  SideFiles top(&ctx.out, entry.folder, "");
  // `top` writes files beside the JSON file, and `sub` writes into the sprite's side folder.
  SideFiles sub(&ctx.out, entry.folder, entry.sideFolder());
  Json json = writeFields(ctx, top, s, format::SpriteRecord{}, [](auto& io, auto& r) { mapOrigin(io, r); });
  writeImages(json, top, sub, entry, s.images);
  if (const auto settings = findMaskSettings(s)) {
    Json mask = writeFields(ctx, top, *settings, MaskSettings{}, [](auto& io, auto& m) { mapMaskSettings(io, m); });
    if (!mask.empty()) json["mask"] = std::move(mask);
  } else {
    json["masks"] = writeMasks(sub, s.masks);
  }
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
