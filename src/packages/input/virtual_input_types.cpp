// Registration of the on-screen control types.
#include "packages/input/virtual_input_types.h"

#include "core/registry/type_registry.h"
#include "packages/input/mouse_finger.h"
#include "packages/input/virtual_button.h"
#include "packages/input/virtual_stick.h"

namespace skidpad {

// Pairs each control class with a name string in the caller's registry; the string is written out
// separately, so renaming a class leaves it unchanged.
void registerVirtualInputTypes(TypeRegistry& registry) {
  registry.add<VirtualStick>("VirtualStick");
  registry.add<VirtualButton>("VirtualButton");
  registry.add<MouseFinger>("MouseFinger");
}

}  // namespace skidpad
