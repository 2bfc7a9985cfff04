// Registers the camera component types: the chase camera behind a `car9`
// ("carCamera9") and behind a `car` ("carCamera"), and the networked mode's
// follow camera ("SmoothCameraFollow").
#pragma once

namespace skidpad {

class TypeRegistry;

void registerCameraTypes(TypeRegistry& registry);

}  // namespace skidpad
