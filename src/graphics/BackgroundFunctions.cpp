/*
 * Implements the background_ script functions over the background table, reaching it and the
 * texture table through the runtime's graphics state. A lookup goes through backgroundArg when a
 * missing background should be reported, or through get when it should fail quietly. New
 * backgrounds take a slot with add and then fill it: created always keeps the slot, while
 * addLoaded gives it back with dropLast when loading fails. The table of functions is handed out
 * by backgroundFunctions for registration.
 */
#include "graphics/BackgroundFunctions.h"

#include "functions/ResourceArguments.h"
#include "graphics/Colour.h"
#include "graphics/Gradient.h"
#include "graphics/Graphics.h"
#include "graphics/ImageFiles.h"
#include "script/ErrorReport.h"
#include "runtime/Runtime.h"

namespace tessaly::graphics {

namespace {

using functions::fileArg;
using functions::flagArg;
using functions::indexArg;
using functions::intArg;
using script::Call;
using script::RValue;

BackgroundTable& backgrounds(Call& call) {
  return graphics(call.rt).backgrounds;
}
TextureTable& textures(Call& call) {
  return graphics(call.rt).textures;
}

// The background argument i names, reported with `message` when there is none.
CBackground* backgroundArg(Call& call, int i, const char* message) {
  // get gives null for an index outside the table or an empty slot; the error is non-fatal and the
  // caller decides the result.
  CBackground* background = backgrounds(call).get(indexArg(call, i));
  if (!background) script::ReportActionError(call.rt, message, false);
  return background;
}

void background_exists(Call& call, RValue& result) {
  result.setReal(backgrounds(call).exists(indexArg(call, 0)) ? 1 : 0);
}

void background_name(Call& call, RValue& result) {
  result.setString(script::RString(backgrounds(call).name(indexArg(call, 0))));
}

// The member pointer selects the width or the height of the image; a missing background gives -1.
template <std::int32_t TBitmap32::*Side>
void background_get_size(Call& call, RValue& result) {
  const CBackground* background = backgrounds(call).get(indexArg(call, 0));
  result.setReal(background ? background->image().*Side : -1);
}

void background_get_texture(Call& call, RValue& result) {
  const CBackground* background =
      backgroundArg(call, 0, "Trying to get texture from non-existing background.");
  // A missing background reports the error and gives -1.
  result.setReal(background ? background->texture() : -1);
}

void background_set_alpha_from_background(Call& call, RValue&) {
  CBackground* target = backgrounds(call).get(indexArg(call, 0));
  const CBackground* source = backgrounds(call).get(indexArg(call, 1));
  // If either background is missing, nothing happens and no error is reported.
  if (target && source) target->alphaFromBackground(*source, textures(call));
}

// A new background whose image `make` gives; its index.
template <class Make>
void created(Call& call, RValue& result, Make make) {
  // The slot just added is filled at once; its texture is made by setImage.
  const std::int32_t index = backgrounds(call).add();
  backgrounds(call).get(index)->setImage(make(), textures(call));
  result.setReal(index);
}

void background_create_color(Call& call, RValue& result) {
  created(call, result, [&] {
    // The colour argument is turned into a device colour with full alpha.
    return filledImage(intArg(call, 0), intArg(call, 1), deviceColour(indexArg(call, 2), 1.0));
  });
}

void background_create_gradient(Call& call, RValue& result) {
  created(call, result, [&] {
    return gradientImage(intArg(call, 0), intArg(call, 1), indexArg(call, 2), indexArg(call, 3),
                         intArg(call, 4));
  });
}

// A new background loaded by `load`; the slot is given up again when loading fails.
template <class Load>
void addLoaded(Call& call, RValue& result, Load load) {
  const std::int32_t index = backgrounds(call).add();
  // On failure, dropLast removes the last slot, which is the one add just made, since nothing adds
  // a slot in between.
  if (load(*backgrounds(call).get(index))) {
    result.setReal(index);
  } else {
    backgrounds(call).dropLast(textures(call));
    result.setReal(-1);
  }
}

void background_add(Call& call, RValue& result) {
  const std::string path = fileArg(call, 0);
  addLoaded(call, result, [&](CBackground& b) {
    // The second and third arguments choose background removal and smoothing; loadPictureFile
    // empties the background before it tries the file.
    return b.loadPictureFile(path, flagArg(call, 1), flagArg(call, 2), textures(call));
  });
}

// Replaces the image of background 0 with a picture file; 1 on success, 0 when it cannot be read.
void replacePicture(Call& call, RValue& result, bool removeBack, bool smooth) {
  CBackground* background = backgroundArg(call, 0, "Trying to replace non-existing background.");
  // A missing background leaves the result unset after the error report.
  if (background)
    result.setReal(background->loadPictureFile(fileArg(call, 1), removeBack, smooth, textures(call)) ? 1 : 0);
}

void background_replace(Call& call, RValue& result) {
  replacePicture(call, result, flagArg(call, 2), flagArg(call, 3));
}

// The action takes the picture as it is: nothing keyed out, nothing smoothed.
void action_replace_background(Call& call, RValue& result) {
  replacePicture(call, result, false, false);
}

void background_add_background(Call& call, RValue& result) {
  const std::string path = fileArg(call, 0);
  addLoaded(call, result, [&](CBackground& b) { return b.loadBackgroundFile(path, textures(call)); });
}

void background_replace_background(Call& call, RValue& result) {
  CBackground* background = backgroundArg(call, 0, "Trying to replace non-existing background.");
  if (background) result.setReal(background->loadBackgroundFile(fileArg(call, 1), textures(call)) ? 1 : 0);
}

void background_delete(Call& call, RValue& result) {
  // The background is checked first, so a missing one reports an error and leaves the result
  // unset; a deletion gives 1.
  if (!backgroundArg(call, 0, "Trying to delete non-existing background.")) return;
  backgrounds(call).remove(indexArg(call, 0), textures(call));
  result.setReal(1);
}

void background_duplicate(Call& call, RValue& result) {
  const CBackground* background = backgroundArg(call, 0, "Trying to duplicate non-existing background.");
  // The lambda returns the image by value, so the new background gets its own copy and its own
  // texture.
  if (background) created(call, result, [&] { return background->image(); });
}

void background_assign(Call& call, RValue&) {
  BackgroundTable& table = backgrounds(call);
  const std::int64_t target = indexArg(call, 0);
  const CBackground* source = table.get(indexArg(call, 1));
  // The target must lie inside the table but may be an empty slot, which slot() then fills with a
  // new background.
  if (target < 0 || target >= table.count() || !source) {
    script::ReportActionError(call.rt, "Error assigning a background.", false);
    return;
  }
  table.slot(target)->setImage(source->image(), textures(call));
}

void background_save(Call& call, RValue&) {
  const CBackground* background = backgroundArg(call, 0, "Trying to save non-existing background bitmap.");
  if (!background) return;
  // The raw name is checked for emptiness before it goes through file name translation.
  if (functions::textArg(call, 1).empty()) {
    script::ReportActionError(call.rt, "Trying to save background bitmap to empty image file name.", false);
    return;
  }
  saveImage(background->image(), fileArg(call, 1));
}

// background_get_name is a second name for background_name.
constexpr script::FunctionSpec kFunctions[] = {
    {"background_exists", background_exists, 1},
    {"background_name", background_name, 1},
    {"background_get_name", background_name, 1},
    {"background_get_width", background_get_size<&TBitmap32::width>, 1},
    {"background_get_height", background_get_size<&TBitmap32::height>, 1},
    {"background_get_texture", background_get_texture, 1},
    {"background_set_alpha_from_background", background_set_alpha_from_background, 2},
    {"background_create_color", background_create_color, 3},
    {"background_create_gradient", background_create_gradient, 5},
    {"background_add", background_add, 3},
    {"background_replace", background_replace, 4},
    {"background_add_background", background_add_background, 1},
    {"background_replace_background", background_replace_background, 2},
    {"background_delete", background_delete, 1},
    {"background_duplicate", background_duplicate, 1},
    {"background_assign", background_assign, 2},
    {"background_save", background_save, 2},
    {"action_replace_background", action_replace_background, 2},
};

}  // namespace

std::span<const script::FunctionSpec> backgroundFunctions() {
  return kFunctions;
}

}  // namespace tessaly::graphics
