// Registration of the vehicle component types: the four wheel cars, their
// gearboxes and audio, the pedal car, the arcade car's input family, the
// reset, the kinematic mover and the speed dial.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerVehicleTypes(TypeRegistry& r);

}  // namespace skidpad
