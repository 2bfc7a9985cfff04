// Registers the on-screen control types that feed the virtual axes and buttons.
#pragma once

namespace skidpad {

class TypeRegistry;

// VirtualStick, VirtualButton, and MouseFinger (the mouse as a finger).
void registerVirtualInputTypes(TypeRegistry& registry);

}  // namespace skidpad
