#include "platform/fixed_size.h"

#include <QEvent>
#include <QLayout>
#include <QSize>
#include <QWidget>

namespace platform {
namespace {

class SizeKeeper : public QObject {
 public:
  explicit SizeKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
      if (!fixed_) {
        ownMinimum_ = window->minimumSize();
        ownMaximum_ = window->maximumSize();
      }
      fixed_ = true;
      Fix(*window);
    } else if (event->type() == QEvent::LayoutRequest && fixed_) {
      Fix(*window);  // before the layout spreads its contents over the size
    } else if (event->type() == QEvent::Hide && !window->isVisible()) {
      // Hidden, the window's own code may size it again for its next show.
      fixed_ = false;
      window->setMinimumSize(ownMinimum_);
      window->setMaximumSize(ownMaximum_);
    }
    return false;
  }

 private:
  static void Fix(QWidget& window) {
    QSize size = window.size();
    if (const QLayout* layout = window.layout()) size = size.expandedTo(layout->totalMinimumSize());
    if (window.minimumSize() != size || window.maximumSize() != size) window.setFixedSize(size);
  }

  bool fixed_ = false;
  QSize ownMinimum_;  // the window's own limits, given back while it is hidden
  QSize ownMaximum_;
};

}  // namespace

void KeepSizeWhenShown(QWidget& window) {
  new SizeKeeper(window);
}

}  // namespace platform
