// Registration of the camera component types, each under its own name.
#include "cameras/camera_types.h"

#include "cameras/chase_camera.h"
#include "cameras/smooth_camera_follow.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void registerCameraTypes(TypeRegistry& registry) {
  registry.add<carCamera9>("carCamera9");
  registry.add<carCamera>("carCamera");
  registry.add<SmoothCameraFollow>("SmoothCameraFollow");
}

}  // namespace skidpad
