// OrbitCamera: pointer and scroll input, angle smoothing and the main camera's pose.
#include "cameras/orbit_camera.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"

namespace skidpad {

// Turns pointer and scroll input into a pose for the main camera around the target. The start
// orientation seeds the wanted angles, with x holding the turn about the vertical axis and y the
// tilt. Each frame onFrame moves those angles, eases tempX and tempY towards them and builds the
// pose from the eased pair.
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
  // xSmooth and ySmooth carry the rate of change from one frame to the next, so they must outlive
  // the call and belong to one angle each.
  tempX = smoothDamp(tempX, x, xSmooth, smoothTime, kUnlimited, dt);
  tempY = smoothDamp(tempY, y, ySmooth, smoothTime, kUnlimited, dt);
  distance = distance - in.getAxis("Mouse ScrollWheel") * zoomSpeed;
  // Clamped after the smoothing, so this frame's tilt may still lean towards an unclamped value.
  y = ClampAngle(y, minValueY, maxValueY);
  rotation = Quat::euler(tempY, tempX, 0);
  // The offset is turned with the view, so the camera looks straight at the target: with no
  // rotation and a distance of 5 it stands at the target plus (0, 0, -5).
  position = rotation * Vec3{0, 0, -distance} + target->position();
  // The scene must hold a main camera.
  Camera* main = Camera::main(engine());
  if (!main) return;
  main->transform().setRotation(rotation);
  main->transform().setPosition(position);
}

// One turn at most is added or taken away: with limits -20..80, 370 becomes 10 and is kept, while
// 350 is not wrapped and ends at 80.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return clamp(angle, min, max);
}

void OrbitCamera::describe(TypeBuilder<OrbitCamera>& b) {
  b.field("car1", &OrbitCamera::car1)
      .accepts({b.row<CarCompanionKind>().car})
      .field("target", &OrbitCamera::target)
      .field("xSpeed", &OrbitCamera::xSpeed)
      .field("ySpeed", &OrbitCamera::ySpeed)
      .field("zoomSpeed", &OrbitCamera::zoomSpeed)
      .field("minValueY", &OrbitCamera::minValueY)
      .field("maxValueY", &OrbitCamera::maxValueY)
      .state("rotation", &OrbitCamera::rotation)
      .state("position", &OrbitCamera::position)
      .state("distance", &OrbitCamera::distance)
      .state("x", &OrbitCamera::x)
      .state("y", &OrbitCamera::y)
      .state("tempX", &OrbitCamera::tempX)
      .state("tempY", &OrbitCamera::tempY)
      .field("smoothTime", &OrbitCamera::smoothTime)
      .state("xSmooth", &OrbitCamera::xSmooth)
      .state("ySmooth", &OrbitCamera::ySmooth);
}

}  // namespace skidpad
