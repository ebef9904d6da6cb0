#pragma once
// A window's place under its registry key: "windowstate" (0 normal,
// 1 minimized, 2 maximized) and its normal geometry in twips as "height",
// "width", "top" and "left" (the frame's corner and the inner size).
#include <string>

#include "platform/window_placement.h"

namespace monitor {

// Reads the key's place, applies it to the form before its show and shows it
// (platform/window_placement.h). A missing value reads as 0: a missing size
// keeps the form's own, a missing corner is the top left.
void RestoreWindowPlacement(platform::Form& form, const std::string& key,
                            platform::StoredGeometry rule);

// Writes the normal geometry while the form is normal, so that a window closed
// minimized or maximized keeps its last normal place; then the window state.
void SaveWindowPlacement(const platform::Form& form, const std::string& key);

}  // namespace monitor
