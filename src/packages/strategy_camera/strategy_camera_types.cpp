// Registration of the strategy camera package's component types.
#include "packages/strategy_camera/strategy_camera_types.h"

#include "core/registry/type_registry.h"
#include "packages/strategy_camera/strategy_camera.h"

namespace skidpad {

void registerStrategyCameraTypes(TypeRegistry& registry) { registry.add<StrategyCamera>("StrategyCamera"); }

}  // namespace skidpad
