/*
 * Tests for the loading window, driving TLoadForm through a view that records its calls.
 * ShowLoadForm lays out the window, image, two bars and label from GameSettings and moves the
 * image bytes out of the settings. SetProgress then resizes the full bar and relabels it, and
 * HideLoadForm frees the pictures. After hiding, nothing more is drawn. Each test reads the
 * computed layout back through state() and checks what reached the view.
 */
#include <gtest/gtest.h>

#include "BitmapBytes.h"
#include "runner/TLoadForm.h"

using namespace tessaly;
using platform::Rect;

namespace {

// Fake window that logs each show, update and hide with its label text. Its fixed screen size
// makes the centred positions exact numbers.
class RecordingView : public platform::LoadWindow {
 public:
  // With a 1024x768 screen, the default 332x92 window lands at x = (1024-332)/2 = 346 and y =
  // (768-92)/2 = 338.
  platform::ScreenSize screenSize() override { return {1024, 768}; }
  void show(const platform::LoadWindowState& state) override { calls.push_back("show " + state.labelText); }
  void update(const platform::LoadWindowState& state) override {
    calls.push_back("update " + state.labelText);
  }
  void hide() override { calls.push_back("hide"); }
  std::vector<std::string> calls;
};

// Builds bitmap file bytes whose every pixel has one colour, using bitmapFile's per-pixel
// callback.
base::Bytes plainBitmap(int width, int height, std::uint32_t colour = 0x808080) {
  return bitmapFile(width, height, [=](int, int) { return colour; });
}

}  // namespace

TEST(TLoadForm, DefaultWindowIsCentredWithTheBarAboveTheBottom) {
  RecordingView view;
  runner::TLoadForm form(&view);
  format::GameSettings settings;
  form.ShowLoadForm(settings, false);
  const auto& s = form.state();
  EXPECT_EQ(s.window, (Rect{(1024 - 332) / 2, (768 - 92) / 2, 332, 92}));
  // The bar keeps a 24-pixel margin on each side, so its width is 332 - 2*24 = 284. Its top at 60
  // leaves 92 - 60 - 16 = 16 pixels below the 16-high bar.
  EXPECT_EQ(s.emptyBar.bounds, (Rect{24, 60, 284, 16}));
  // The full bar starts with zero width until SetProgress gives it a share.
  EXPECT_EQ(s.fullBar.bounds, (Rect{24, 60, 0, 16}));
  EXPECT_EQ(s.labelBounds, (Rect{32, 60, 273, 17}));
  EXPECT_FALSE(s.alpha);
  EXPECT_FALSE(s.transparentColour);
  EXPECT_EQ(view.calls, std::vector<std::string>{"show Loading"});
}

TEST(TLoadForm, LoadingImageSizesTheWindowAndTheBar) {
  RecordingView view;
  runner::TLoadForm form(&view);
  format::GameSettings settings;
  settings.loadingImage = plainBitmap(337, 120);
  form.ShowLoadForm(settings, false);
  const auto& s = form.state();
  // Without an image the window is 332x92; with one it takes the image's 337x120 size instead.
  EXPECT_EQ(s.window, (Rect{(1024 - 337) / 2, (768 - 120) / 2, 337, 120}));
  EXPECT_EQ(s.image.bounds, (Rect{0, 0, 337, 120}));
  ASSERT_TRUE(s.image.picture);
  // The same margins derived from the image: width 337 - 48 = 289, and top 120 - 32 = 88.
  EXPECT_EQ(s.emptyBar.bounds, (Rect{24, 88, 289, 16}));
  EXPECT_EQ(s.labelBounds.top, 88);
  EXPECT_FALSE(settings.loadingImage) << "the image is taken over and freed";

  // The bar width times the percentage, rounded with halves to even.
  for (auto [percent, width] : {std::pair{43, 124}, {50, 144}, {0, 0}, {100, 289}, {7, 20}}) {
    // Worked widths: 289*43/100 = 124.27 gives 124, and 289*50/100 = 144.5 rounds to the even 144.
    // Each call also sends an update to the view.
    form.SetProgress(percent, "Loading sounds");
    EXPECT_EQ(form.state().fullBar.bounds.width, width) << percent;
  }
  EXPECT_EQ(form.state().labelText, "Loading sounds");
  EXPECT_EQ(view.calls.back(), "update Loading sounds");
}

// A header too short to be a bitmap, and bytes of another kind, give no picture; the window keeps
// the default width.
TEST(TLoadForm, BytesThatAreNoBitmapAreNoPicture) {
  runner::TLoadForm form;
  format::GameSettings settings;
  settings.loadingImage = base::Bytes{'B', 'M', 1, 2, 3};
  settings.loadingImageTransparent = true;
  settings.progressBackImage = base::Bytes{0x89, 'P', 'N', 'G'};
  form.ShowLoadForm(settings, false);
  EXPECT_FALSE(form.state().image.picture);
  EXPECT_EQ(form.state().window.width, 332);
  EXPECT_FALSE(form.state().emptyBar.picture);
  EXPECT_FALSE(form.state().transparentColour) << "no image, no pixel to take the colour from";
}

// In a 40x50 image, the bottom-left pixel is x 0, y 49; only that pixel differs, so its colour is
// the one picked.
TEST(TLoadForm, TransparentColourIsTheImagesBottomLeftPixel) {
  runner::TLoadForm form;
  format::GameSettings settings;
  settings.loadingImage =
      bitmapFile(40, 50, [](int x, int y) { return x == 0 && y == 49 ? 0x0A141Eu : 0xFFFFFFu; });
  settings.loadingImageTransparent = true;
  form.ShowLoadForm(settings, false);
  EXPECT_EQ(form.state().transparentColour, 0x0A141Eu);
}

// 255 and anything above it, such as 300, mean no blending, so alpha stays empty; 254 and 0 are
// passed on as they are.
TEST(TLoadForm, AlphaBlendsOnlyBelow255) {
  for (auto [alpha, expected] : {std::pair<int, std::optional<std::uint8_t>>{255, std::nullopt},
                                 {254, 254},
                                 {0, 0},
                                 {300, std::nullopt}}) {
    runner::TLoadForm form;
    format::GameSettings settings;
    settings.loadingAlpha = alpha;
    form.ShowLoadForm(settings, false);
    EXPECT_EQ(form.state().alpha, expected) << alpha;
  }
}

// Bars show only when showProgressBar is set. The label also needs the showTexts argument. Only
// the full bar's stretching follows scaleProgressBar, and bar pictures are decoded only when the
// bar is shown.
TEST(TLoadForm, BarSettingDecidesBarsAndLabel) {
  struct Case {
    bool showTexts, showBar, scaleBar;
    bool barsVisible, labelVisible;
  };
  for (const Case& c : {Case{false, true, true, true, false}, Case{true, true, false, true, true},
                        Case{true, false, true, false, false}, Case{false, false, false, false, false}}) {
    runner::TLoadForm form;
    format::GameSettings settings;
    settings.showProgressBar = c.showBar;
    settings.scaleProgressBar = c.scaleBar;
    settings.progressBackImage = plainBitmap(10, 4);
    settings.progressFrontImage = plainBitmap(12, 4);
    form.ShowLoadForm(settings, c.showTexts);
    const auto& s = form.state();
    // Tags a failing case with its showTexts and showBar flags, e.g. "10".
    const std::string which = std::to_string(c.showTexts) + std::to_string(c.showBar);
    EXPECT_EQ(s.emptyBar.visible, c.barsVisible) << which;
    EXPECT_EQ(s.fullBar.visible, c.barsVisible) << which;
    EXPECT_EQ(s.labelVisible, c.labelVisible) << which;
    EXPECT_EQ(s.fullBar.stretch, c.scaleBar) << which;
    EXPECT_TRUE(s.emptyBar.stretch);
    EXPECT_EQ(s.emptyBar.picture.has_value(), c.showBar) << which;
    EXPECT_EQ(s.fullBar.picture.has_value(), c.showBar) << which;
    EXPECT_FALSE(settings.progressBackImage || settings.progressFrontImage) << "freed in any case";
  }
}

// Hiding drops both pictures. The late SetProgress adds no call to the log.
TEST(TLoadForm, HidingFreesTheImages) {
  RecordingView view;
  runner::TLoadForm form(&view);
  format::GameSettings settings;
  settings.loadingImage = plainBitmap(60, 60);
  settings.progressBackImage = plainBitmap(10, 4);
  form.ShowLoadForm(settings, false);
  form.HideLoadForm();
  EXPECT_FALSE(form.visible());
  EXPECT_FALSE(form.state().image.picture || form.state().emptyBar.picture);
  form.SetProgress(50, "late");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"show Loading", "hide"})) << "nothing drawn once hidden";
}
