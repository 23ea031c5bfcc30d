/*
 * Reads a background file into an image, giving nothing when any header value differs or reading
 * fails.
 */
#include "graphics/BackgroundFile.h"

#include <exception>

#include "base/CStream.h"
#include "format/BackgroundRecord.h"
#include "platform/MappedFile.h"

namespace tessaly::graphics {

std::optional<TBitmap32> readBackgroundFile(const std::string& path) {
  const auto file = platform::MappedFile::open(path);
  if (!file) return std::nullopt;
  // An exception thrown while reading, for example on truncated or damaged data, also gives
  // nothing.
  try {
    base::CStream s(base::Bytes(file->bytes().begin(), file->bytes().end()));
    if (s.ReadInteger() != kBackgroundFileMagic) return std::nullopt;
    base::CStream content = s.ReadCompressedBlock();
    if (content.ReadInteger() != format::kBackgroundVersion) return std::nullopt;
    // The bool and the six integers are read only to move past them to the image record.
    content.ReadBoolean();
    for (int i = 0; i < 6; ++i) content.ReadInteger();
    TBitmap32 image;
    format::read(content, image);
    return checkedImage(std::move(image));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tessaly::graphics
