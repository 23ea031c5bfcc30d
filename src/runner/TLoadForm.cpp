/*
 * Builds the loading window's state from the game settings. The loading image's size sets the
 * window's size, and the window is centred on the screen. The bars and the label sit a fixed
 * distance above the bottom edge. SetProgress scales the full bar against the empty one, and
 * HideLoadForm frees the pictures. The view receives the whole state on each show and update.
 */
#include "runner/TLoadForm.h"

#include <utility>

#include "base/Round.h"

namespace tessaly::runner {

namespace {

// The bar and the label sit this far above the window's bottom edge.
constexpr int kBarOffsetFromBottom = 32;

// Consumes the settings' bytes: they are reset even when decoding fails, so the memory is freed
// either way.
std::optional<platform::Picture> takePicture(std::optional<base::Bytes>& fileBytes) {
  std::optional<platform::Picture> picture;
  if (fileBytes) picture = platform::loadBitmap(*fileBytes);
  fileBytes.reset();
  return picture;
}

std::uint32_t bottomLeftColour(const platform::Picture& picture) {
  // Rows run top down at four bytes per pixel, so the last row starts at (height - 1) * width * 4;
  // a 10×5 picture gives 160. The result is 0xRRGGBB built from the B, G and R bytes.
  const std::size_t at = static_cast<std::size_t>(picture.height - 1) * picture.width * 4;
  return std::uint32_t{picture.bgra[at + 2]} << 16 | std::uint32_t{picture.bgra[at + 1]} << 8 |
         picture.bgra[at];
}

}  // namespace

TLoadForm::~TLoadForm() {
  if (visible_ && view_) view_->hide();
}

// Without a usable image, the bounds keep the state's defaults.
void TLoadForm::ShowLoadForm(format::GameSettings& settings, bool showTexts) {
  platform::ImageControl& image = state_.image;
  if (auto picture = takePicture(settings.loadingImage);
      picture && picture->width > 0 && picture->height > 0) {
    image.bounds.width = picture->width;
    image.bounds.height = picture->height;
    image.picture = std::move(picture);
  }
  // Without a loading image there is no pixel to take the colour from, so nothing is see-through.
  if (settings.loadingImageTransparent && image.picture)
    state_.transparentColour = bottomLeftColour(*image.picture);
  // The blend value is a byte: an out-of-range setting wraps instead of being clamped.
  if (settings.loadingAlpha < 255) state_.alpha = static_cast<std::uint8_t>(settings.loadingAlpha);

  auto back = takePicture(settings.progressBackImage);
  auto front = takePicture(settings.progressFrontImage);
  if (settings.showProgressBar) {
    state_.emptyBar.picture = std::move(back);
    state_.fullBar.picture = std::move(front);
  }
  // When the bar is hidden, back and front are freed at the end of this function.
  state_.emptyBar.visible = state_.fullBar.visible = settings.showProgressBar;
  state_.fullBar.stretch = settings.scaleProgressBar;
  state_.labelVisible = showTexts && settings.showProgressBar;

  const int width = image.bounds.width;
  const int height = image.bounds.height;
  const platform::ScreenSize screen = view_ ? view_->screenSize() : platform::ScreenSize{};
  // Centred: a screen 1920 wide and a window 400 wide give a left edge of 760.
  state_.window = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
  state_.emptyBar.bounds.top = state_.fullBar.bounds.top = state_.labelBounds.top =
      height - kBarOffsetFromBottom;
  // The bar is inset by its left offset on both sides.
  state_.emptyBar.bounds.width = width - 2 * state_.emptyBar.bounds.left;

  SetProgress(0, "Loading");
  visible_ = true;
  if (view_) view_->show(state_);
}

void TLoadForm::SetProgress(int percent, std::string_view text) {
  // Example: an empty bar 300 wide at 50 gives 150. Ties round to even, so 33% of 50, which is
  // 16.5, gives 16.
  state_.fullBar.bounds.width =
      static_cast<int>(base::roundEven(percent * static_cast<double>(state_.emptyBar.bounds.width) / 100.0));
  state_.labelText = text;
  if (visible_ && view_) view_->update(state_);
}

void TLoadForm::HideLoadForm() {
  if (visible_ && view_) view_->hide();
  visible_ = false;
  // Only the pictures are released; the geometry and label stay readable through state().
  state_.image.picture.reset();
  state_.emptyBar.picture.reset();
  state_.fullBar.picture.reset();
}

}  // namespace tessaly::runner
