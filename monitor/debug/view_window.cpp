#include "debug/view_window.h"

#include <QFont>
#include <cmath>

#include "core/settings/mdl_registry.h"
#include "core/settings/registry_layout.h"
#include "core/window_placement_key.h"
#include "platform/grid_control.h"

namespace monitor {

using platform::HKEY_CURRENT_USER;

ViewWindowKey::ViewWindowKey(const char* name)
    : name_(name), path_(std::string(kTavixKey) + "\\" + name) {}

int32_t ViewWindowKey::Number(const char* value) const {
  return RegGetSetting(HKEY_CURRENT_USER, path_, value).AsNumber();
}

void ViewWindowKey::Store(const char* value, int32_t number) const {
  RegSetSetting(HKEY_CURRENT_USER, path_, value, RegValue(number), 4);
}

void ViewWindowKey::Ensure() const {
  EnsureLayoutKey(name_);
}

void ViewWindowKey::ApplyFont(const std::vector<QWidget*>& controls) const {
  const std::string name = RegGetSetting(HKEY_CURRENT_USER, path_, "fontname").AsText();
  if (name.empty()) return;
  const int32_t size = Number("fontsize");
  const int32_t style = Number("fontpara");
  for (QWidget* control : controls) {
    if (auto* grid = dynamic_cast<platform::GridControl*>(control)) {
      grid->SetFontFace(QString::fromStdString(name), size, (style & 2) != 0, (style & 1) != 0);
      continue;
    }
    QFont face(QString::fromStdString(name));
    if (size > 0) face.setPointSize(size);
    face.setBold((style & 2) != 0);
    face.setItalic((style & 1) != 0);
    control->setFont(face);
  }
}

void ViewWindowKey::Restore(platform::Form& form) const {
  RestoreWindowPlacement(form, path_, platform::StoredGeometry::AlsoUnderState);
}

void ViewWindowKey::SaveFont(const QFont& font) const {
  RegSetSetting(HKEY_CURRENT_USER, path_, "fontname", RegValue(font.family().toStdString()), 1);
  Store("fontsize", static_cast<int32_t>(std::lround(font.pointSizeF())));
  Store("fontpara", (font.italic() ? 1 : 0) + (font.bold() ? 2 : 0));
}

void ViewWindowKey::Save(const platform::Form& form) const {
  SaveWindowPlacement(form, path_);
}

}  // namespace monitor
