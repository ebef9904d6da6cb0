#include "platform/fixed_size.h"

#include <QEvent>
#include <QLayout>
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
      fixed_ = true;
      Fix(*window);
    } else if (event->type() == QEvent::LayoutRequest && fixed_) {
      Fix(*window);  // before the layout spreads its contents over the size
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
};

}  // namespace

void KeepSizeWhenShown(QWidget& window) {
  new SizeKeeper(window);
}

}  // namespace platform
