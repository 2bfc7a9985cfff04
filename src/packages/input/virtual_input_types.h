// Registers the on-screen control types that feed the virtual axes and buttons.
#pragma once

namespace skidpad {

class TypeRegistry;

// VirtualStick, VirtualButton.
void registerVirtualInputTypes(TypeRegistry& registry);

}  // namespace skidpad
