// Registration of the arcade car package's component types.
#pragma once

namespace skidpad {

class TypeRegistry;

// Registers ArcadeCar and ArcadeCarAudio.
void registerArcadeCarTypes(TypeRegistry& registry);

}  // namespace skidpad
