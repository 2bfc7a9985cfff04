// Registration of the arcade car package's component types.
#include "packages/arcade_car/arcade_car_types.h"

#include "core/registry/type_registry.h"
#include "packages/arcade_car/arcade_car.h"
#include "packages/arcade_car/arcade_car_audio.h"

namespace skidpad {

void registerArcadeCarTypes(TypeRegistry& registry) {
  registry.add<ArcadeCar>("ArcadeCar");
  registry.add<ArcadeCarAudio>("ArcadeCarAudio");
}

}  // namespace skidpad
