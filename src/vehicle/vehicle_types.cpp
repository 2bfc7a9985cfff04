// Registers the cars, gearboxes and car audio under the game's class names.
#include "vehicle/vehicle_types.h"

#include "vehicle/car_audio.h"
#include "vehicle/gear_box.h"
#include "vehicle/wheel_car.h"

namespace skidpad {

void registerVehicleTypes(TypeRegistry& r) {
  r.add<car9>("car9");
  r.add<car9TV>("car9TV");
  r.add<carDPAD1>("carDPAD1");
  r.add<car>("car");
  r.add<GearBox9>("GearBox9");
  r.add<GearBox>("GearBox");
  r.add<AudioControl9>("AudioControl9");
  r.add<AudioControl>("AudioControl");
}

}  // namespace skidpad
