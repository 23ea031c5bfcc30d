/*
 * Implements the script-callable sprite_ functions and hands them over as one registration table.
 * Each handler reads its arguments from the Call, works on the runtime's sprite table, and sets a
 * real or string result. A missing sprite is handled in one of two ways: some handlers report an
 * action error through spriteArg, and the rest quietly give -1, 0 or nothing. Handlers that change
 * a sprite's images in place then call imagesChanged so its textures are made again. New sprites
 * are loaded into a fresh slot, and that slot is dropped when loading fails.
 */
#include "motion/SpriteFunctions.h"

#include "functions/Arguments.h"
#include "functions/ResourceArguments.h"
#include "motion/SpriteFiles.h"
#include "motion/SpriteSave.h"
#include "motion/SpriteTable.h"
#include "platform/FileNames.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::motion {

namespace {

using script::Call;
using script::RValue;

using functions::fileArg;
using functions::flagArg;
using functions::indexArg;
using functions::intArg;

// The sprite argument i names, reported with `message` when there is none.
CSprite* spriteArg(Call& call, int i, const char* message) {
  // Callers only test the pointer and return early, because the report has already been made here.
  CSprite* sprite = sprites(call.rt).get(indexArg(call, i));
  if (!sprite) script::ReportActionError(call.rt, message, false);
  return sprite;
}

// Reads five consecutive arguments starting at `first`: image count, remove-background flag,
// smooth flag, x origin and y origin. sprite_add passes 1, reading arguments 1 to 5, and
// sprite_replace passes 2, reading 2 to 6; this matches their counts of 6 and 7 in the table.
PictureOptions pictureArgs(const Call& call, int first) {
  return {intArg(call, first), flagArg(call, first + 1), flagArg(call, first + 2), intArg(call, first + 3),
          intArg(call, first + 4)};
}

void sprite_exists(Call& call, RValue& result) {
  // Gives 1 or 0 as a real, never an error, so scripts can test before calling the reporting
  // functions.
  result.setReal(sprites(call.rt).exists(indexArg(call, 0)) ? 1 : 0);
}

void sprite_name(Call& call, RValue& result) {
  result.setString(script::RString(sprites(call.rt).name(indexArg(call, 0))));
}

// The queries give -1 for an absent sprite.
template <auto Measure>
void query(Call& call, RValue& result) {
  // `Measure` is one of the lambdas below, chosen per entry in the table; for example,
  // sprite_get_width registers query<kWidth>.
  const CSprite* sprite = sprites(call.rt).get(indexArg(call, 0));
  result.setReal(sprite ? Measure(*sprite) : -1);
}
// The lambdas are constexpr so they can serve as non-type template arguments of query.
constexpr auto kNumber = [](const CSprite& s) { return s.imageCount(); };
constexpr auto kWidth = [](const CSprite& s) { return s.width(); };
constexpr auto kHeight = [](const CSprite& s) { return s.height(); };
constexpr auto kXoffset = [](const CSprite& s) { return s.xoffset(); };
constexpr auto kYoffset = [](const CSprite& s) { return s.yoffset(); };
constexpr auto kLeft = [](const CSprite& s) { return s.box().left; };
constexpr auto kRight = [](const CSprite& s) { return s.box().right; };
constexpr auto kTop = [](const CSprite& s) { return s.box().top; };
constexpr auto kBottom = [](const CSprite& s) { return s.box().bottom; };

void sprite_set_offset(Call& call, RValue&) {
  // An absent sprite is ignored without a report. Only the offset changes, so no textures are
  // remade.
  if (CSprite* sprite = sprites(call.rt).get(indexArg(call, 0)))
    sprite->setOffset(intArg(call, 1), intArg(call, 2));
}

void sprite_set_alpha_from_sprite(Call& call, RValue&) {
  SpriteTable& table = sprites(call.rt);
  CSprite* target = table.get(indexArg(call, 0));
  const CSprite* source = table.get(indexArg(call, 1));
  // If either sprite is missing, nothing happens and no error is reported.
  if (!target || !source) return;
  target->alphaFromSprite(*source);
  // The target's images were changed in place, so its textures must be made again from the new
  // alpha.
  table.imagesChanged(indexArg(call, 0));
}

// A new sprite loaded by `load`; the slot is given up again when loading fails.
template <class Load>
void addLoaded(Call& call, RValue& result, Load load) {
  SpriteTable& table = sprites(call.rt);
  // add already made textures for the empty sprite, which is why imagesChanged runs again once
  // loading has filled it. The script sees either the new index or -1.
  const std::int32_t index = table.add(CSprite());
  if (load(*table.get(index))) {
    table.imagesChanged(index);
    result.setReal(index);
  } else {
    table.dropLast();
    result.setReal(-1);
  }
}

void sprite_add(Call& call, RValue& result) {
  // Path and options are read first because the lambda captures them by reference; addLoaded calls
  // it before they go out of scope.
  const std::string path = fileArg(call, 0);
  const PictureOptions options = pictureArgs(call, 1);
  addLoaded(call, result, [&](CSprite& s) { return loadPictureSprite(s, path, options); });
}

void sprite_replace(Call& call, RValue& result) {
  CSprite* sprite = spriteArg(call, 0, "Trying to replace non-existing sprite.");
  if (!sprite) return;
  // On failure the picture loader leaves the sprite unchanged and the result is 0. The remake that
  // follows still runs and rebuilds the same textures.
  result.setReal(loadPictureSprite(*sprite, fileArg(call, 1), pictureArgs(call, 2)) ? 1 : 0);
  sprites(call.rt).imagesChanged(indexArg(call, 0));
}

void sprite_add_sprite(Call& call, RValue& result) {
  const std::string path = fileArg(call, 0);
  addLoaded(call, result, [&](CSprite& s) { return loadSpriteFile(s, path); });
}

void sprite_replace_sprite(Call& call, RValue& result) {
  CSprite* sprite = spriteArg(call, 0, "Trying to replace non-existing sprite.");
  if (!sprite) return;
  // A bad sprite file can leave the sprite empty even when the result is 0, so the textures are
  // remade on every path to keep them matching.
  result.setReal(loadSpriteFile(*sprite, fileArg(call, 1)) ? 1 : 0);
  sprites(call.rt).imagesChanged(indexArg(call, 0));
}

void sprite_delete(Call& call, RValue& result) {
  if (!spriteArg(call, 0, "Trying to delete non-existing sprite.")) return;
  // The bool from remove is not used; the result is 1 once existence has been checked, and it is
  // left unset when the sprite is missing.
  sprites(call.rt).remove(indexArg(call, 0));
  result.setReal(1);
}

void sprite_duplicate(Call& call, RValue& result) {
  const CSprite* sprite = spriteArg(call, 0, "Trying to duplicate non-existing sprite.");
  // The sprite is copied into add's by-value parameter before add runs, and add makes the new
  // slot's textures.
  if (sprite) result.setReal(sprites(call.rt).add(*sprite));
}

void sprite_assign(Call& call, RValue&) {
  SpriteTable& table = sprites(call.rt);
  const std::int64_t target = indexArg(call, 0);
  const CSprite* source = table.get(indexArg(call, 1));
  // The target is checked only against the slot count, not with exists, so any index below count()
  // is accepted. The source must exist.
  if (target < 0 || target >= table.count() || !source) {
    script::ReportActionError(call.rt, "Error assigning a sprite.", false);
    return;
  }
  // An explicit copy is made before assign, so assigning a sprite to its own index still hands
  // over an independent copy.
  table.assign(target, CSprite(*source));
}

void sprite_merge(Call& call, RValue&) {
  CSprite* target = spriteArg(call, 0, "Trying to merge to non-existing sprite.");
  if (!target) return;
  const CSprite* source = spriteArg(call, 1, "Trying to merge from non-existing sprite.");
  if (!source) return;
  // The source's images are appended to the target, and then the target's textures are remade. The
  // source is not changed.
  target->addImages(source->images());
  sprites(call.rt).imagesChanged(indexArg(call, 0));
}

void sprite_collision_mask(Call& call, RValue&) {
  CSprite* sprite = spriteArg(call, 0, "Trying to set collision mode for non-existing sprite.");
  if (!sprite) return;
  // Arguments 2 to 8 fill the settings, and argument 1 is passed to BuildMasks as a flag. Nine
  // arguments are read, matching the count of 9 in the table.
  MaskSettings settings;
  settings.boxMode = intArg(call, 2);
  settings.left = intArg(call, 3);
  settings.top = intArg(call, 4);
  settings.right = intArg(call, 5);
  settings.bottom = intArg(call, 6);
  settings.shape = intArg(call, 7);
  settings.tolerance = intArg(call, 8);
  sprite->BuildMasks(flagArg(call, 1), settings);
}

// The sprite to save, or null after reporting a missing sprite or file name.
const CSprite* saveArgs(Call& call, int nameArg) {
  const CSprite* sprite = spriteArg(call, 0, "Trying to save non-existing sprite bitmap.");
  // The raw text is checked for emptiness, while the name actually written is taken through
  // fileArg. A missing sprite was already reported by spriteArg.
  if (sprite && functions::textArg(call, nameArg).empty()) {
    script::ReportActionError(call.rt, "Trying to save sprite bitmap to empty image file name.", false);
    return nullptr;
  }
  return sprite;
}

void sprite_save(Call& call, RValue&) {
  // Arguments are sprite, image index and file name, so the name is argument 2. An index outside
  // the sprite writes nothing.
  if (const CSprite* sprite = saveArgs(call, 2))
    saveSpriteImage(*sprite, indexArg(call, 1), fileArg(call, 2));
}

void sprite_save_strip(Call& call, RValue&) {
  // Arguments are sprite and file name, so the name is argument 1.
  if (const CSprite* sprite = saveArgs(call, 1)) saveSpriteStrip(*sprite, fileArg(call, 1));
}

// Each entry holds a script name, its handler and its argument count. sprite_name and
// sprite_get_name share one handler.
constexpr script::FunctionSpec kFunctions[] = {
    {"sprite_exists", sprite_exists, 1},
    {"sprite_name", sprite_name, 1},
    {"sprite_get_name", sprite_name, 1},
    {"sprite_get_number", query<kNumber>, 1},
    {"sprite_get_width", query<kWidth>, 1},
    {"sprite_get_height", query<kHeight>, 1},
    {"sprite_get_xoffset", query<kXoffset>, 1},
    {"sprite_get_yoffset", query<kYoffset>, 1},
    {"sprite_get_bbox_left", query<kLeft>, 1},
    {"sprite_get_bbox_right", query<kRight>, 1},
    {"sprite_get_bbox_top", query<kTop>, 1},
    {"sprite_get_bbox_bottom", query<kBottom>, 1},
    {"sprite_set_offset", sprite_set_offset, 3},
    {"sprite_set_alpha_from_sprite", sprite_set_alpha_from_sprite, 2},
    {"sprite_add", sprite_add, 6},
    {"sprite_replace", sprite_replace, 7},
    {"sprite_add_sprite", sprite_add_sprite, 1},
    {"sprite_replace_sprite", sprite_replace_sprite, 2},
    {"sprite_delete", sprite_delete, 1},
    {"sprite_duplicate", sprite_duplicate, 1},
    {"sprite_assign", sprite_assign, 2},
    {"sprite_merge", sprite_merge, 2},
    {"sprite_save", sprite_save, 3},
    {"sprite_save_strip", sprite_save_strip, 2},
    {"sprite_collision_mask", sprite_collision_mask, 9},
};

}  // namespace

std::span<const script::FunctionSpec> spriteFunctions() {
  // The span views a static array, so it stays valid for the whole run.
  return kFunctions;
}

}  // namespace tessaly::motion
