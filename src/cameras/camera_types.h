// Registers the camera component types: the chase and orbit cameras (for a
// `car9` and for a `car`), the cabin look-around, the camera buttons, the
// strategy camera's target selector, the prop movers and the networked mode's
// follow camera.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerCameraTypes(TypeRegistry& registry);

}  // namespace skidpad
