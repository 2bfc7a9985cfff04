// Registers the cars, gearboxes, car audio, the pedal car, the arcade car's
// input family and the small car utilities under the game's class names.
#include "vehicle/vehicle_types.h"

#include "vehicle/arcade_car_input.h"
#include "vehicle/car_audio.h"
#include "vehicle/car_reset.h"
#include "vehicle/gear_box.h"
#include "vehicle/kinematic_drive.h"
#include "vehicle/pedal_car.h"
#include "vehicle/speed_dial.h"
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
  r.add<CarControlCS>("CarControlCS");
  r.add<RE>("RE");
  r.add<drive>("drive");
  r.add<SpeedC>("SpeedC");
  Vehicles::Car::registerArcadeInputTypes(r);
}

}  // namespace skidpad
