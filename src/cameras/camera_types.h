// Registers the camera component types: the chase and orbit cameras (for a
// `car9` and for a `car`), the cabin look-around, the camera buttons, the
// strategy camera's target selector and the prop movers.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerCameraTypes(TypeRegistry& registry);

}  // namespace skidpad
