// Registers the app shell's component types: quality, HUD overlays,
// screenshots, quitting, link buttons, the pause menu and the settings screen.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerShellTypes(TypeRegistry& registry);

}  // namespace skidpad
