/*
 * Sets up function tests with the graphics, world and motion subsystems installed in the runtime,
 * and a scratch folder for files. `spriteRecord` builds a sprite record from images, with one
 * rectangle mask taken from the first image. `load` puts a list of named records into the sprite
 * table, where the position in the list becomes the sprite index and an empty optional leaves that
 * slot empty. The folder is created on construction and removed with everything in it on
 * destruction.
 */
#pragma once
// A runtime with the world and the sprite table installed and the sprites given as records.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/Subsystems.h"
#include "Pictures.h"
#include "functions/FunctionFixture.h"
#include "motion/SpriteTable.h"
#include "world/World.h"

namespace tessaly::motion::testing {

// The mask's box comes from the first image, but every bit is set, whatever the pixels. With no
// images the record gets no mask at all.
inline format::SpriteRecord spriteRecord(std::vector<Image> images, std::int32_t xoffset = 0,
                                         std::int32_t yoffset = 0) {
  format::SpriteRecord r;
  r.xoffset = xoffset;
  r.yoffset = yoffset;
  r.images = std::move(images);
  if (!r.images.empty()) {
    const TMask m = buildMask(r.images[0], {MaskSettings::Rectangle, MaskSettings::FullImage});
    format::MaskRecord& stored = r.masks.emplace_back();
    stored.width = m.width, stored.height = m.height;
    stored.left = m.left, stored.top = m.top, stored.right = m.right, stored.bottom = m.bottom;
    stored.bits.assign(static_cast<std::size_t>(m.width) * m.height, true);
  }
  return r;
}

class SpriteFixture : public functions::FunctionFixture {
 protected:
  // The process id in the folder name keeps test processes running at the same time from sharing
  // or deleting each other's files.
  SpriteFixture()
      : folder(std::filesystem::temp_directory_path() / ("tessaly-sprites-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    runtime::install(rt, {"graphics", "world", "motion"});
  }
  ~SpriteFixture() override { std::filesystem::remove_all(folder); }

  // The records are moved out of `slots`; the i-th entry becomes sprite i.
  void load(std::vector<std::pair<std::string, std::optional<format::SpriteRecord>>> slots) {
    format::ResourceList<format::SpriteRecord> list;
    for (auto& [name, record] : slots) list.slots.push_back({name, std::move(record)});
    sprites(rt).load(list);
  }
  std::string file(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

}  // namespace tessaly::motion::testing
