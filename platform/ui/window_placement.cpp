#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/forms.h"

namespace platform {

WindowPlace FitOnScreen(const WindowPlace& place, const QRect& available, int titleBar) {
  if (available.isEmpty()) return place;
  titleBar = std::clamp(titleBar, 0, available.height() - 1);
  const QSize room(available.width(), available.height() - titleBar);
  WindowPlace fitted{place.frameTopLeft, place.innerSize.boundedTo(room)};
  fitted.frameTopLeft.setX(std::clamp(place.frameTopLeft.x(), available.left(),
                                      available.right() + 1 - fitted.innerSize.width()));
  fitted.frameTopLeft.setY(
      std::clamp(place.frameTopLeft.y(), available.top(), available.bottom() + 1 - titleBar));
  return fitted;
}

namespace {

// Whether the title bar of a window at `place` lies inside `desktop` and its
// frame is no larger than the desktop's extent: a place across two screens
// is kept too.
bool Reachable(const WindowPlace& place, const QRegion& desktop, int titleBar) {
  const QRect bar(place.frameTopLeft, QSize(place.innerSize.width(), titleBar));
  const QRect extent = desktop.boundingRect();
  return desktop.intersected(bar) == QRegion(bar) && place.innerSize.width() <= extent.width() &&
         place.innerSize.height() + titleBar <= extent.height();
}

// The window at `rect` (twips). A place out of reach is fitted onto the
// screen under its middle, or the primary screen when none is.
void PlaceOnScreen(QWidget& window, const TwipsRect& rect) {
  WindowPlace place = WindowPlaceOf(rect);
  // The decoration is not known before the show; the style's title bar
  // height stands in for the window manager's.
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  QRegion desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop += screen->availableGeometry();
  if (!Reachable(place, desktop, titleBar)) {
    const QScreen* home =
        QGuiApplication::screenAt(QRect(place.frameTopLeft, place.innerSize).center());
    if (home == nullptr) home = QGuiApplication::primaryScreen();
    if (home != nullptr) place = FitOnScreen(place, home->availableGeometry(), titleBar);
  }
  window.resize(place.innerSize);
  window.move(place.frameTopLeft);
}

}  // namespace

void RestorePlacement(Form& form, const StoredPlacement& stored, StoredGeometry rule) {
  const bool normal = stored.state != 1 && stored.state != 2;
  if (form.WindowState() == 0 && (normal || rule == StoredGeometry::AlsoUnderState)) {
    TwipsRect rect = form.Placement();
    if (stored.rect.height > 0) rect.height = stored.rect.height;
    if (stored.rect.width > 0) rect.width = stored.rect.width;
    rect.top = stored.rect.top;
    rect.left = stored.rect.left;
    if (form.SubWindow() != nullptr) {
      form.SetPlacement(rect);
    } else {
      PlaceOnScreen(*form.Outer(), rect);
    }
  }
  form.SetWindowState(stored.state);
  form.Outer()->show();
}

}  // namespace platform
