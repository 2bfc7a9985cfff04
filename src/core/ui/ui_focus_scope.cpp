// UiFocusScope: joins and leaves the UI system's list of scopes.
#include "core/ui/ui_focus_scope.h"

#include "core/ui/ui_system.h"

namespace skidpad {

void UiFocusScope::onEnable() { UiSystem::of(engine()).scopes.add(this); }

void UiFocusScope::onDisable() { UiSystem::of(engine()).scopes.remove(this); }

}  // namespace skidpad
