// Registration of the player car's component types: the four cars, their
// gearboxes and their audio.
#pragma once

#include "core/registry/type_registry.h"

namespace skidpad {

void registerVehicleTypes(TypeRegistry& r);

}  // namespace skidpad
