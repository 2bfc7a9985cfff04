// Registration of the camera component types, each under its own name.
#include "cameras/camera_types.h"

#include "cameras/chase_camera.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void registerCameraTypes(TypeRegistry& registry) {
  registry.add<carCamera9>("carCamera9");
  registry.add<carCamera>("carCamera");
}

}  // namespace skidpad
