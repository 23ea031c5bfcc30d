#pragma once
#include <string>

#include "graphics/TBitmap32.h"
#include "platform/PictureFile.h"

// Images to and from the picture files games load and save.
namespace tessaly::graphics {

// What shows where a picture's drawing leaves its canvas untouched: red 254, green 255, blue 255.
inline constexpr std::uint32_t kPictureCanvas = 0x00FEFFFF;

// A decoded picture drawn onto a canvas of kPictureCanvas, then taken as a bitmap. A picture with
// an alpha channel is drawn with its colours and alphas, and becomes fully opaque when all its
// alpha is 0. One without is drawn as the old desktop drew it: its transparent colour leaves
// the canvas showing, and the whole image is opaque.
TBitmap32 fromPicture(const platform::Picture& picture);
// Loads a picture file into `image`; false, leaving the image as it was, when the file is missing,
// damaged, too large or of an extension no reader is known for.
bool loadPictureFile(TBitmap32& image, const std::string& path);
// PNG when the extension is ".png" in any case, else a 32-bit Windows bitmap with the alpha kept.
// False when the file could not be written.
bool saveImage(const TBitmap32& image, const std::string& path);

}  // namespace tessaly::graphics
