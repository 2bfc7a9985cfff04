// CameraCabin: smoothing and limits of the pointer look, then the main camera's pose.
#include "cameras/camera_cabin.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/math.h"
#include "core/object/transform.h"
#include "core/registry/type_registry.h"
#include "core/render/render_fields.h"
#include "core/render/camera.h"

namespace skidpad {

void CameraCabin::describe(TypeBuilder<CameraCabin>& b) {
  b.state("mouseLook", &CameraCabin::mouseLook)
      .state("smoothV", &CameraCabin::smoothV)
      .field("sensiticity", &CameraCabin::sensiticity)
      .field("smoothing", &CameraCabin::smoothing)
      .field("maxY", &CameraCabin::maxY)
      .field("maxX", &CameraCabin::maxX)
      .field("minY", &CameraCabin::minY)
      .field("minX", &CameraCabin::minX);
}

void CameraCabin::onFrame() {
  Camera* main = Camera::main(engine());
  if (!main) {
    Log::info("please add a camera to the scene with tag 'MainCamera' ");
    return;
  }
  const Input& in = engine().input();
  const float scale = sensiticity * smoothing;
  const Vec2 m{in.getAxisRaw("Mouse X") * scale, in.getAxisRaw("Mouse Y") * scale};
  // A smoothing of 0 gives k = 1 (no smoothing) rather than a division by zero.
  const float k = smoothing > 0 ? clamp01(1 / smoothing) : 1.0f;
  smoothV.x = smoothV.x + (m.x - smoothV.x) * k;
  smoothV.y = smoothV.y + (m.y - smoothV.y) * k;
  mouseLook = mouseLook + smoothV;
  mouseLook.y = clamp(mouseLook.y, minY, maxY);
  mouseLook.x = clamp(mouseLook.x, minX, maxX);
  transform().setLocalRotation(Quat::angleAxis(-mouseLook.y, Vec3::right()));
  // The cabin pivot is this object's parent; without one only the pitch applies.
  if (Transform* pivot = transform().parent()) pivot->setLocalRotation(Quat::angleAxis(mouseLook.x, Vec3::up()));
  main->transform().setPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace skidpad
