// Registers every component type of the game with the engine's type registry.
#include "game_types.h"

#include "ads/ad_types.h"
#include "cameras/camera_types.h"
#include "driver/driver_types.h"
#include "effects/animation_effects_types.h"
#include "effects/sound_types.h"
#include "level/level_types.h"
#include "navigation/navigation_types.h"
#include "net/net_types.h"
#include "packages/arcade_car/arcade_car_types.h"
#include "packages/input/virtual_input_types.h"
#include "packages/strategy_camera/strategy_camera_types.h"
#include "ui/shell_types.h"
#include "vehicle/skid_marks_types.h"
#include "vehicle/vehicle_types.h"

namespace skidpad {

// Fills the caller's registry with the game's component types by passing it to the register
// function of each area in turn. Names and tables stay with their areas, so a new type in an
// existing area is added there, while a new area needs its include and a call here.
void registerGameTypes(TypeRegistry& registry) {
  registerVehicleTypes(registry);
  registerSkidMarkTypes(registry);
  registerDriverTypes(registry);
  registerCameraTypes(registry);
  // Itself passes the registry on to the countdown family before adding its own types.
  registerLevelTypes(registry);
  registerNavigationTypes(registry);
  registerSoundTypes(registry);
  registerAnimationEffectTypes(registry);
  registerVirtualInputTypes(registry);
  registerArcadeCarTypes(registry);
  registerStrategyCameraTypes(registry);
  registerShellTypes(registry);
  registerAdTypes(registry);
  registerNetTypes(registry);
}

}  // namespace skidpad
