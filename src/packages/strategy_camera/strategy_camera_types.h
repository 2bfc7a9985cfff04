// Registration of the strategy camera package's component types.
#pragma once

namespace skidpad {

class TypeRegistry;

// Registers StrategyCamera.
void registerStrategyCameraTypes(TypeRegistry& registry);

}  // namespace skidpad
