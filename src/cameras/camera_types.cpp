// Registration of the camera component types, each under its own name.
#include "cameras/camera_types.h"

#include "cameras/camera_buttons.h"
#include "cameras/camera_cabin.h"
#include "cameras/chase_camera.h"
#include "cameras/orbit_camera.h"
#include "cameras/prop_movers.h"
#include "cameras/smooth_camera_follow.h"
#include "cameras/target_selector.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Fills the given registry with the camera component types. The chase and orbit cameras go in as
// families, each from a table that pairs a registered name with a car type, and the others are
// added singly under their class names.
void registerCameraTypes(TypeRegistry& registry) {
  // Picks the registered name from a table row, for example "carCamera9" from the row that pairs
  // it with "car9".
  constexpr auto byType = [](const CarCompanionKind& kind) { return kind.type; };
  addFamily<ChaseCamera>(registry, kChaseCameras, byType);
  addFamily<OrbitCamera>(registry, kOrbitCameras, byType);
  registry.add<CameraCabin>("CameraCabin");
  registry.add<CMM>("CMM");
  registry.add<TargetSelector>("TargetSelector");
  registry.add<faceCamera>("faceCamera");
  registry.add<Rotate>("Rotate");
  registry.add<SMM>("SMM");
  registry.add<CameraTarget>("CameraTarget");
  registry.add<GRCamRotate>("GRCamRotate");
  registry.add<SmoothCameraFollow>("SmoothCameraFollow");
}

}  // namespace skidpad
