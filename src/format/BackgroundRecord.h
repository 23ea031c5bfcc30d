/*
 * Declares the background record, which holds only an image record, together with its stream read
 * and write functions.
 */
#pragma once
#include <cstdint>

#include "base/CStream.h"
#include "format/ImageRecord.h"

namespace tessaly::format {

inline constexpr std::int32_t kBackgroundVersion = 710;

struct BackgroundRecord {
  ImageRecord image;

  bool operator==(const BackgroundRecord&) const = default;
};

void read(base::CStream& s, BackgroundRecord& record);
void write(base::CStream& s, const BackgroundRecord& record);

}  // namespace tessaly::format
