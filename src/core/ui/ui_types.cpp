// Registration of the retained UI widget types.
#include "core/ui/ui_types.h"

#include "core/registry/type_registry.h"
#include "core/ui/screen_texture.h"
#include "core/ui/ui_button.h"
#include "core/ui/ui_dropdown.h"
#include "core/ui/ui_focus_scope.h"
#include "core/ui/ui_image.h"
#include "core/ui/ui_slider.h"
#include "core/ui/ui_text.h"

namespace skidpad {

// Ties each widget class to the string name the registry knows it by. Scene files name widgets by
// these strings, so changing one here leaves scenes that still use the old name without their
// type.
void registerUiTypes(TypeRegistry& registry) {
  registry.add<UiText>("UiText");
  registry.add<UiButton>("UiButton");
  registry.add<UiSlider>("UiSlider");
  registry.add<UiDropdown>("UiDropdown");
  registry.add<UiImage>("UiImage");
  registry.add<ScreenTexture>("ScreenTexture");
  registry.add<UiFocusScope>("UiFocusScope");
}

}  // namespace skidpad
