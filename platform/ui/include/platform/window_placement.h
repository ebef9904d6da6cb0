#pragma once
// A form's stored place and window state, applied in one order: the normal
// geometry while the window is still normal and hidden, then the state, then
// the show. A top-level window placed before its show gets its frame's corner
// where it asked (twips.h), and its place is first brought back onto the
// screen: one stored under an older version, or on a screen since removed or
// made smaller, could otherwise open with its title bar out of reach.
#include <QRect>

#include "platform/twips.h"

namespace platform {

class Form;

// `place` with its inner size cut to the room of `available` below a title
// bar `titleBar` pixels high, and moved just enough that its title bar (as
// wide as the window, from the frame's corner) lies inside `available`. A
// place whose title bar lies inside already and that fits is kept as it is.
WindowPlace FitOnScreen(const WindowPlace& place, const QRect& available, int titleBar);

struct StoredPlacement {
  int state = 0;   // 0 normal, 1 minimized, 2 maximized
  TwipsRect rect;  // the normal geometry; a width or height not above 0 keeps the form's own
};

// Whether the stored geometry is applied when the form opens minimized or
// maximized too, as the normal geometry a restore comes back to.
enum class StoredGeometry { OnlyWhenNormal, AlsoUnderState };

// Applies `stored` to a form that is not shown yet, and shows it. A top-level
// form's place whose title bar is not on the screens' available area, or
// whose size exceeds it, is fitted onto the screen under its middle (the
// primary one when none is); an MDI child's is kept inside its area
// (child_fit.h).
void RestorePlacement(Form& form, const StoredPlacement& stored, StoredGeometry rule);

}  // namespace platform
