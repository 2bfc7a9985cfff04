// Registers the cars, gearboxes, car audio, the pedal car, the arcade car's
// input family and the small car utilities under the game's class names.
#include "vehicle/vehicle_types.h"

#include "core/registry/type_registry.h"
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
  for (const auto& [name, variant] : kWheelCars) r.add<WheelCar>(name, variant);
  constexpr auto byType = [](const auto& kind) { return kind.type; };
  addFamily<GearBox>(r, kGearBoxes, byType);
  addFamily<CarAudio>(r, kCarAudios, byType);
  r.add<CarControlCS>("CarControlCS");
  r.add<RE>("RE");
  r.add<drive>("drive");
  r.add<SpeedC>("SpeedC");
  Vehicles::Car::registerArcadeInputTypes(r);
}

}  // namespace skidpad
