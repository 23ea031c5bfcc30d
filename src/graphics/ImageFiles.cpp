/*
 * Moves pictures between files and bitmaps. Loading checks that the path is a regular file,
 * decodes it through the platform and draws it onto the picture canvas with fromPicture. Saving
 * picks PNG or bitmap by the lowered extension.
 */
#include "graphics/ImageFiles.h"

#include <filesystem>

#include "graphics/BitmapWriter.h"
#include "graphics/PngWriter.h"

namespace tessaly::graphics {

TBitmap32 fromPicture(const platform::Picture& picture) {
  TBitmap32 canvas = filledImage(picture.width, picture.height, kPictureCanvas);
  // A picture whose byte count does not match its width and height yields an empty bitmap.
  if (canvas.pixels.size() != picture.bgra.size()) return {};
  for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) {
    if (!picture.hasAlpha && picture.bgra[i + 3] == 0) continue;  // the transparent colour is not drawn
    for (std::size_t b = 0; b < 3; ++b) canvas.pixels[i + b] = picture.bgra[i + b];
    // Drawing a picture without an alpha channel writes no alpha, which makes the bitmap opaque.
    canvas.pixels[i + 3] = picture.hasAlpha ? picture.bgra[i + 3] : 0;
  }
  return fromBitmap(std::move(canvas));
}

bool loadPictureFile(TBitmap32& image, const std::string& path) {
  std::error_code error;
  // The error-code overload makes a bad path a plain failure rather than an exception.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto picture = platform::loadPictureFile(path);
  if (!picture) return false;
  TBitmap32 loaded = fromPicture(*picture);
  // The image is replaced only when the converted bitmap has the picture's size; a size mismatch
  // inside fromPicture gives back an empty one.
  if (loaded.width != picture->width || loaded.height != picture->height) return false;
  image = std::move(loaded);
  return true;
}

bool saveImage(const TBitmap32& image, const std::string& path) {
  if (platform::lowerExtension(path) == ".png") return savePng(path, image.width, image.height, image.pixels);
  return saveBitmap32(path, image.width, image.height, image.pixels);
}

}  // namespace tessaly::graphics
