#include "builder/Kinds.h"
#include "builder/Pictures.h"

namespace tessaly::builder {

// The picture is `NAME.png` beside the JSON file unless "image" names another file, or null for
// a background without an image.
format::BackgroundRecord readBackground(BuildContext& ctx, const ResourceEntry& entry) {
  return readResourceJson(ctx, entry, format::BackgroundRecord{}, [&](FieldReader& io, format::BackgroundRecord& r) {
    const Json* image = io.take("image");
    const std::string fallback = entry.stem + ".png";
    r.image = readImageValue(ctx, image ? *image : Json(fallback), io.at("image"), io.folder());
  });
}

void writeBackground(const UnpackContext& ctx, const ResourceEntry& entry, const format::BackgroundRecord& r) {
  SideFiles side(&ctx.out, entry.folder, "");
  Json json = Json::object();
  Json image = writeImageValue(side, r.image, entry.stem);
  if (image != Json(entry.stem + ".png")) json["image"] = std::move(image);
  ctx.out.writeJson(entry.mainFile(), json);
}

}  // namespace tessaly::builder
