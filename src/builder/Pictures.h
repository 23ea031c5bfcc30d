#pragma once
// Builder-internal: images of the game as picture files of the project.
#include <string>
#include <vector>

#include "builder/Fields.h"
#include "format/ImageRecord.h"

namespace tessaly::builder {

// Any picture the platform reads (PNG, BMP, ...), as the game's 32-bit image.
format::ImageRecord readPicture(const BuildContext& ctx, const std::string& path, const Where& from);
// Every frame of an animated GIF, or the one picture of any other file.
std::vector<format::ImageRecord> readPictureFrames(const BuildContext& ctx, const std::string& path, const Where& from);

// An image in a project file: a picture file's path, null for an empty image, or
// {"width": w, "height": h} for a size without pixels.
format::ImageRecord readImageValue(const BuildContext& ctx, const Json& value, const Where& where,
                                   const std::string& folder);
Json writeImageValue(SideFiles& side, const format::ImageRecord& image, std::string_view hint);

bool hasPicture(const format::ImageRecord& image);  // holds pixels a PNG can carry
base::Bytes encodePicture(const format::ImageRecord& image);  // PNG
// A 24-bit Windows bitmap file, the form the game settings keep their images in.
base::Bytes encodeBitmap(const format::ImageRecord& image);

}  // namespace tessaly::builder
