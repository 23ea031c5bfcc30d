#pragma once
#include <string_view>

#include "format/GameSettings.h"
#include "platform/LoadWindow.h"

namespace tessaly::runner {

// The loading window shown from the end of the settings read to the "Ready" step. It decides every
// control's place and size itself; the view only draws, and without a view (headless) nothing is
// shown while the geometry is still kept.
class TLoadForm {
 public:
  explicit TLoadForm(platform::LoadWindow* view = nullptr) : view_(view) {}
  ~TLoadForm();
  TLoadForm(const TLoadForm&) = delete;
  TLoadForm& operator=(const TLoadForm&) = delete;

  // Takes the settings' three images over: they are freed here whether they are shown or not.
  void ShowLoadForm(format::GameSettings& settings, bool showTexts);
  void SetProgress(int percent, std::string_view text);
  void HideLoadForm();

  const platform::LoadWindowState& state() const { return state_; }
  bool visible() const { return visible_; }

 private:
  platform::LoadWindow* view_;
  platform::LoadWindowState state_;
  bool visible_ = false;
};

}  // namespace tessaly::runner
