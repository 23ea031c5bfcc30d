#pragma once
#include <functional>
#include <span>
#include <string_view>

namespace tessaly::platform {

// A way to ask with buttons, handed to whoever needs one by the program (the backend's dialog).
using ButtonDialog = std::function<int(std::string_view title, std::string_view text,
                                       std::span<const std::string_view> buttons, int defaultButton, int escapeButton)>;

// A modal desktop dialog with a message and a row of buttons. Returns the chosen button's index,
// `escapeButton` when the dialog was closed, or -1 when no dialog can be shown (no display).
// Texts are Windows-1252.
int showButtonDialog(std::string_view title, std::string_view text, std::span<const std::string_view> buttons,
                     int defaultButton, int escapeButton);

}  // namespace tessaly::platform
