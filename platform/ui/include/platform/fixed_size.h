#pragma once
// One size for a window whose layout is fixed (a dialog box). The size it has
// when it is shown, whatever its layout or its own code made it, becomes its
// minimum and its maximum, so that a window manager offers neither resizing
// nor maximizing it (several ignore the other hints for that). Contents that
// later need more room, such as a section its code shows, grow that size.
// Minimizing stays the window manager's choice.
class QWidget;

namespace platform {

// Set once, before the window is shown.
void KeepSizeWhenShown(QWidget& window);

}  // namespace platform
