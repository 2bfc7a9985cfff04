// UiFocusScope: joins and leaves the UI system's list of scopes.
#include "core/ui/ui_focus_scope.h"

#include "core/ui/ui_system.h"

namespace skidpad {

void UiFocusScope::onEnable() {
  UiSystem& ui = UiSystem::of(engine());
  previousFocus_ = Ref<UiElement>(ui.focused());
  ui.scopes.add(this);
}

void UiFocusScope::onDisable() {
  UiSystem& ui = UiSystem::of(engine());
  ui.scopes.remove(this);
  if (UiElement* back = previousFocus_.get()) ui.setFocus(back);
}

}  // namespace skidpad
