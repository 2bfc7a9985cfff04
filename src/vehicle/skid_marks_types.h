// Registration of the skid-mark components of the player car's wheels.
#pragma once

#include "core/registry/type_registry.h"

namespace skidpad {

// Registers skidMarks9 and its twin skidMarks.
void registerSkidMarkTypes(TypeRegistry& r);

}  // namespace skidpad
