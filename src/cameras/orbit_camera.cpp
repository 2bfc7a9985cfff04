// OrbitCamera: pointer and scroll input, angle smoothing and the main camera's pose.
#include "cameras/orbit_camera.h"

#include "core/engine/engine.h"
#include "core/render/camera.h"

namespace skidpad {

void OrbitCamera::beforeFirstFrame() {
  const Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
}

void OrbitCamera::onFrame() {
  if (!car1 || !car1->controlled || !target) return;
  const Input& in = engine().input();
  const float dt = engine().clock().deltaTime;
  x = x + in.getAxis("Mouse X") * xSpeed;
  y = y - in.getAxis("Mouse Y") * ySpeed;
  tempX = smoothDamp(tempX, x, xSmooth, smoothTime, kUnlimited, dt);
  tempY = smoothDamp(tempY, y, ySmooth, smoothTime, kUnlimited, dt);
  distance = distance - in.getAxis("Mouse ScrollWheel") * zoomSpeed;
  // Clamped after the smoothing, so this frame's tilt may still lean towards an unclamped value.
  y = ClampAngle(y, minValueY, maxValueY);
  rotation = Quat::euler(tempY, tempX, 0);
  position = rotation * Vec3{0, 0, -distance} + target->position();
  // The scene must hold a main camera.
  Camera* main = Camera::main(engine());
  if (!main) return;
  main->transform().setRotation(rotation);
  main->transform().setPosition(position);
}

float OrbitCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return clamp(angle, min, max);
}

}  // namespace skidpad
