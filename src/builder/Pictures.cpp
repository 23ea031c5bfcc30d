/*
 * Reads pictures named in project files into ImageRecords of width, height and BGRA bytes, and
 * writes records back as PNG side files. readImageValue accepts a file name, null, or a width and
 * height for a blank image. writeImageValue uses hasPicture to choose which of these forms to
 * write.
 */
#include "builder/Pictures.h"

#include "graphics/BitmapWriter.h"
#include "graphics/PngWriter.h"
#include "platform/PictureFile.h"

namespace tessaly::builder {

namespace {

format::ImageRecord fromPicture(platform::Picture&& picture) {
  return {picture.width, picture.height, std::move(picture.bgra)};
}

}  // namespace

format::ImageRecord readPicture(const BuildContext& ctx, const std::string& path, const Where& from) {
  auto picture = platform::loadPicture(ctx.files.readBytes(path, from));
  if (!picture) from.fail(path + " is not a picture file");
  return fromPicture(std::move(*picture));
}

std::vector<format::ImageRecord> readPictureFrames(const BuildContext& ctx, const std::string& path,
                                                   const Where& from) {
  // Only files ending ".gif" or ".GIF" are read as several frames; any other file gives a list of
  // one picture.
  if (extensionOf(path) != ".gif" && extensionOf(path) != ".GIF") return {readPicture(ctx, path, from)};
  // loadPictureFrames takes a full path rather than bytes, so the file is read through the project
  // first to raise its error when the file is missing.
  ctx.files.readBytes(path, from);  // for the error when it is missing
  std::vector<format::ImageRecord> images;
  for (auto& frame : platform::loadPictureFrames(ctx.files.fullPath(path))) images.push_back(fromPicture(std::move(frame)));
  if (images.empty()) from.fail(path + " is not a picture file");
  return images;
}

format::ImageRecord readImageValue(const BuildContext& ctx, const Json& value, const Where& where,
                                   const std::string& folder) {
  if (value.is_null()) return {};
  // The file name is taken relative to the resource's folder.
  if (value.is_string()) return readPicture(ctx, joinPath(folder, toText(value, where)), where);
  if (value.is_object()) {
    format::ImageRecord image;
    for (const auto& [key, item] : value.items()) {
      if (key == "width") image.width = toInt(item, where.key(key));
      else if (key == "height") image.height = toInt(item, where.key(key));
      else where.key(key).fail("unknown field");
    }
    // Four zero bytes for each of pixelCount(image) pixels, so a 2 by 3 image gets 24 zero bytes.
    image.pixels.assign(static_cast<std::size_t>(format::pixelCount(image)) * 4, 0);
    return image;
  }
  where.fail("expected a picture file name, null or {\"width\": ..., \"height\": ...}");
}

bool hasPicture(const format::ImageRecord& image) {
  // True only when both sizes are positive and the buffer holds exactly four bytes per pixel.
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

base::Bytes encodePicture(const format::ImageRecord& image) {
  return graphics::encodePng(image.width, image.height, image.pixels);
}

base::Bytes encodeBitmap(const format::ImageRecord& image) {
  return graphics::encodeBitmap(image.width, image.height, image.pixels, 24);
}

Json writeImageValue(SideFiles& side, const format::ImageRecord& image, std::string_view hint) {
  if (hasPicture(image)) return side.add(hint, ".png", encodePicture(image));
  // A 0 by 0 image is written as null, which readImageValue reads as an empty record.
  if (image.width == 0 && image.height == 0) return nullptr;
  // Any other shape, such as width 16 with height 0 or a buffer of the wrong size, keeps only its
  // dimensions; reading it back gives zero-filled pixels.
  return Json{{"width", image.width}, {"height", image.height}};
}

}  // namespace tessaly::builder
