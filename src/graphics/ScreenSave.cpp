/*
 * Saves the screen or a surface to an image file. Both functions read the requested part through
 * ScreenRead, the whole target when no part is given, and write it under the translated file name.
 * An empty file name is reported, and an empty read writes no file.
 */
#include "graphics/ScreenSave.h"

#include <string>

#include "graphics/Graphics.h"
#include "graphics/ImageFiles.h"
#include "graphics/ScreenRead.h"
#include "platform/FileNames.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

// False after reporting an empty name.
bool named(Runtime& rt, std::string_view fileName, const char* what) {
  if (!fileName.empty()) return true;
  // Reported with the kind of thing being saved, "screen" or "surface", in the message.
  script::ReportActionError(rt, std::string("Trying to save ") + what + " to empty image file name.", false);
  return false;
}

void write(std::string_view fileName, const format::ImageRecord& image) {
  // A part clipped to nothing produces no file and no report.
  if (image.pixels.empty()) return;
  saveImage(image, platform::translateFileName(fileName).string());
}

}  // namespace

void saveScreen(Runtime& rt, std::string_view fileName, const std::optional<PixelArea>& part) {
  if (!named(rt, fileName, "screen")) return;
  const Graphics& g = graphics(rt);
  // The default part is the whole region; a given part is clipped by readScreenPart.
  const PixelArea area = part.value_or(PixelArea{0, 0, g.regionWidth(), g.regionHeight()});
  write(fileName, readScreenPart(g, area.x, area.y, area.width, area.height));
}

void saveSurface(Runtime& rt, std::int64_t surface, std::string_view fileName,
                 const std::optional<PixelArea>& part) {
  const Graphics& g = graphics(rt);
  const Surface* s = g.surfaces.get(surface);
  // An unknown surface returns before the name check, so it is not reported even when the name is
  // empty too.
  if (!s || !named(rt, fileName, "surface")) return;
  // The default part is the whole surface.
  const PixelArea area = part.value_or(PixelArea{0, 0, s->width, s->height});
  write(fileName, readSurfacePart(g, surface, area.x, area.y, area.width, area.height));
}

}  // namespace tessaly::graphics
