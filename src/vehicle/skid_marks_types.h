// Registration of the skid-mark components of the player car's wheels.
#pragma once

namespace skidpad {

class TypeRegistry;

// Registers skidMarks9 and its twin skidMarks.
void registerSkidMarkTypes(TypeRegistry& r);

}  // namespace skidpad
