// SmoothCameraFollow: damped follow, swing-behind and screen-line tilt.
#include "cameras/smooth_camera_follow.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/physics_world.h"
#include "core/physics/raycast_hit.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"

namespace skidpad {

// Moves its own object after the frame's updates, as long as the engine's shared target is set.
// Apply picks one of two movers: ApplySnapping steers by heading and radius, ApplyPositionDamping
// eases the coordinates directly. Both pass their result through AdjustLineOfSight before storing
// it, and SetUpRotation then turns the object from that new position. The movers share velocity
// but use its parts differently, so it is zeroed at each change of mode.
void SmoothCameraFollow::describe(TypeBuilder<SmoothCameraFollow>& b) {
  b.field("distance", &SmoothCameraFollow::distance)
      .field("height", &SmoothCameraFollow::height)
      .field("smoothLag", &SmoothCameraFollow::smoothLag)
      .field("maxSpeed", &SmoothCameraFollow::maxSpeed)
      .field("snapLag", &SmoothCameraFollow::snapLag)
      .field("clampHeadPositionScreenSpace", &SmoothCameraFollow::clampHeadPositionScreenSpace)
      .state("lineOfSightMask", &SmoothCameraFollow::lineOfSightMask)
      .state("centerOffset", &SmoothCameraFollow::centerOffset)
      .state("isSnapping", &SmoothCameraFollow::isSnapping)
      .state("velocity", &SmoothCameraFollow::velocity)
      .state("targetHeight", &SmoothCameraFollow::targetHeight)
      .classValue("target", &Shared::target);
}

// Null clears the target for every follower of this engine, and afterFrame then leaves them where
// they stand.
void SmoothCameraFollow::SetTarget(Engine& engine, Transform* t) {
  target(engine) = t ? Ref<Transform>(t, t->object().lifeToken()) : Ref<Transform>();
}

void SmoothCameraFollow::afterFrame() {
  if (!target(engine())) return;
  Apply();
}

void SmoothCameraFollow::Apply() {
  Vec3 centerPos = target(engine())->position() + centerOffset;
  targetHeight = centerPos.y + height;
  // A swing that has begun runs on after the button is released, until ApplySnapping ends it.
  if (engine().input().getButton("Fire2") && !isSnapping) {
    velocity = Vec3();
    isSnapping = true;
  }
  if (isSnapping)
    ApplySnapping(centerPos);
  else
    ApplyPositionDamping(Vec3(centerPos.x, targetHeight, centerPos.z));
  // Must come after the move, because it reads the position just stored.
  SetUpRotation(centerPos);
}

// Here velocity.x is the rate of the heading, velocity.z that of the radius and velocity.y that of
// the height.
void SmoothCameraFollow::ApplySnapping(Vec3 targetCenter) {
  const float dt = engine().clock().deltaTime;
  Vec3 p = transform().position();
  Vec3 offset = p - targetCenter;
  offset.y = 0;
  float r = offset.magnitude();
  float wantedAngle = target(engine())->eulerAngles().y;
  float currentAngle = transform().eulerAngles().y;
  currentAngle = smoothDampAngle(currentAngle, wantedAngle, velocity.x, snapLag, kUnlimited, dt);
  r = smoothDamp(r, distance, velocity.z, snapLag, kUnlimited, dt);
  // The camera's own heading serves as its bearing around the centre, since SetUpRotation faces it
  // that way each frame. At heading 0 and radius 4 the offset is (0, 0, -4).
  Vec3 newPosition = targetCenter + (Quat::euler(0, currentAngle, 0) * Vec3(0, 0, -1)) * r;
  newPosition.y = smoothDamp(p.y, targetCenter.y + height, velocity.y, smoothLag, maxSpeed, dt);
  transform().setPosition(AdjustLineOfSight(newPosition, targetCenter));
  if (AngleDistance(currentAngle, wantedAngle) < 3.0f) {
    isSnapping = false;
    velocity = Vec3();
  }
}

void SmoothCameraFollow::ApplyPositionDamping(Vec3 targetCenter) {
  const float dt = engine().clock().deltaTime;
  Vec3 p = transform().position();
  Vec3 d = p - targetCenter;
  d.y = 0;
  // Keeps the present bearing and changes just the radius: a camera 10 out with a distance of 4
  // heads for the point 4 out on the same side. The height comes from targetCenter, which Apply
  // has already raised.
  Vec3 wanted = d.normalized() * distance + targetCenter;
  Vec3 newPosition;
  newPosition.x = smoothDamp(p.x, wanted.x, velocity.x, smoothLag, maxSpeed, dt);
  newPosition.z = smoothDamp(p.z, wanted.z, velocity.z, smoothLag, maxSpeed, dt);
  newPosition.y = smoothDamp(p.y, targetCenter.y, velocity.y, smoothLag, maxSpeed, dt);
  transform().setPosition(AdjustLineOfSight(newPosition, targetCenter));
}

Vec3 SmoothCameraFollow::AdjustLineOfSight(Vec3 newPosition, Vec3 target) {
  PhysicsWorld* world = PhysicsWorld::of(engine());
  RaycastHit hit;
  if (world && world->linecast(target, newPosition, lineOfSightMask, hit)) {
    // The camera is put at the obstacle at once, so speed gathered before the hit must not carry
    // into the next frame's damping.
    velocity = Vec3();
    return hit.point;
  }
  return newPosition;
}

void SmoothCameraFollow::SetUpRotation(Vec3 centerPos) {
  Vec3 p = transform().position();
  Vec3 o = centerPos - p;
  Quat yRotation = Quat::lookRotation(Vec3(o.x, 0, o.z));
  // Turns towards the centre, then adds a fixed downward tilt: a height of 1 over a distance of 4
  // gives about 14 degrees.
  transform().setRotation(yRotation * Quat::lookRotation(Vec3(0, -height, distance)));
  const Camera* camera = object().getComponent<Camera>();
  if (!camera) return;  // a fault of the scene
  Ray centerRay = camera->viewportPointToRay(Vec3(0.5f, 0.5f, 1));
  Ray topRay = camera->viewportPointToRay(Vec3(0.5f, clampHeadPositionScreenSpace, 1));
  float cy = centerRay.getPoint(distance).y;
  float ty = topRay.getPoint(distance).y;
  float a = angleBetween(centerRay.direction, topRay.direction);
  // Angle per unit of height, negative because the upper ray ends higher than the central one.
  // With a = 10, cy = 1, ty = 2 and a centre at 2.5, extra is 15, so the view tilts up by 15 - 10
  // = 5.
  float heightToAngle = a / (cy - ty);
  float extra = heightToAngle * (cy - centerPos.y);
  if (extra < a) return;
  transform().setRotation(transform().rotation() * Quat::euler(-(extra - a), 0, 0));
}

float SmoothCameraFollow::AngleDistance(float a, float b) {
  return std::abs(repeat(a, 360) - repeat(b, 360));
}

}  // namespace skidpad
