#include "core/window_placement_key.h"

#include "core/settings/mdl_registry.h"
#include "platform/forms.h"

namespace monitor {

using platform::HKEY_CURRENT_USER;

void RestoreWindowPlacement(platform::Form& form, const std::string& key,
                            platform::StoredGeometry rule) {
  const auto number = [&key](const char* name) {
    return RegGetSetting(HKEY_CURRENT_USER, key, name).AsNumber();
  };
  platform::RestorePlacement(
      form,
      {number("windowstate"), {number("left"), number("top"), number("width"), number("height")}},
      rule);
}

void SaveWindowPlacement(const platform::Form& form, const std::string& key) {
  const auto store = [&key](const char* name, int32_t value) {
    RegSetSetting(HKEY_CURRENT_USER, key, name, RegValue(value), platform::REG_DWORD);
  };
  if (form.WindowState() == 0) {
    const platform::TwipsRect place = form.Placement();
    store("height", place.height);
    store("width", place.width);
    store("top", place.top);
    store("left", place.left);
  }
  store("windowstate", form.WindowState());
}

}  // namespace monitor
