// Registration of the camera component types, each under its own name.
#include "cameras/camera_types.h"

#include "cameras/chase_camera.h"
#include "cameras/smooth_camera_follow.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void registerCameraTypes(TypeRegistry& registry) {
  addFamily<ChaseCamera>(registry, kChaseCameras, [](const CarCompanionKind& kind) { return kind.type; });
  registry.add<SmoothCameraFollow>("SmoothCameraFollow");
}

}  // namespace skidpad
