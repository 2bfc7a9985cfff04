// Registers the cars, gearboxes and car audio under the game's class names.
#include "vehicle/vehicle_types.h"

#include "vehicle/car_audio.h"
#include "vehicle/gear_box.h"
#include "vehicle/wheel_car.h"

namespace skidpad {

void registerVehicleTypes(TypeRegistry& r) {
  for (const auto& [name, variant] : kWheelCars) r.add<WheelCar>(name, variant);
  constexpr auto byType = [](const auto& kind) { return kind.type; };
  addFamily<GearBox>(r, kGearBoxes, byType);
  addFamily<CarAudio>(r, kCarAudios, byType);
}

}  // namespace skidpad
