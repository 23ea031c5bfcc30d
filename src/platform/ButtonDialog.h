#pragma once
#include <span>
#include <string_view>

namespace tessaly::platform {

// A modal desktop dialog with a message and a row of buttons. Returns the chosen button's index,
// `escapeButton` when the dialog was closed, or -1 when no dialog can be shown (no display).
// Texts are Windows-1252.
int showButtonDialog(std::string_view title, std::string_view text, std::span<const std::string_view> buttons,
                     int defaultButton, int escapeButton);

}  // namespace tessaly::platform
