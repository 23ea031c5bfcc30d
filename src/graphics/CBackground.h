#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "format/GameFile.h"
#include "format/ImageRecord.h"

namespace tessaly::graphics {

class TextureTable;

// A background resource: its image and the texture made from it (-1 when none).
class CBackground {
 public:
  CBackground() = default;
  explicit CBackground(format::ImageRecord image) : image_(std::move(image)) {}

  const format::ImageRecord& image() const { return image_; }
  std::int32_t texture() const { return texture_; }
  // Replaces the image and makes its texture anew.
  void setImage(format::ImageRecord image, TextureTable& textures);
  // Frees the old texture and makes one from the image (none for an empty image).
  void makeTexture(TextureTable& textures);
  void freeTexture(TextureTable& textures);

 private:
  format::ImageRecord image_;
  std::int32_t texture_ = -1;
};

// The backgrounds by index. A slot may be empty; names live with the other resource names.
class BackgroundTable {
 public:
  explicit BackgroundTable(std::vector<std::string>& names) : names_(names) {}
  BackgroundTable(const BackgroundTable&) = delete;
  BackgroundTable& operator=(const BackgroundTable&) = delete;

  bool exists(std::int64_t index) const { return get(index) != nullptr; }
  const CBackground* get(std::int64_t index) const;
  CBackground* get(std::int64_t index);
  std::string name(std::int64_t index) const;      // "<undefined>" when absent
  std::int32_t find(std::string_view name) const;  // -1 when none has it
  std::int32_t count() const { return static_cast<std::int32_t>(backgrounds_.size()); }

  // Fills the table from the game file's backgrounds (without textures).
  void load(const format::ResourceList<format::BackgroundRecord>& records);
  // Textures for every background, as the graphics start-up makes them.
  void makeTextures(TextureTable& textures);
  // Appends `background` named "__newbackground" + its index; gives the index.
  std::int32_t add(std::unique_ptr<CBackground> background);

 private:
  std::vector<std::unique_ptr<CBackground>> backgrounds_;
  std::vector<std::string>& names_;
};

}  // namespace tessaly::graphics
