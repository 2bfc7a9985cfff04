// StrategyCamera: pointer, touch and key controls, limits, following and placement.
#include "packages/strategy_camera/strategy_camera.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/render/camera.h"
#include "core/render/screen.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

namespace {
// Each frame turns mouse, touch and key input into changes of focus, yaw, pitch and distance, then
// derives the camera's pose from those four values. Pans go through panBy and zooms through
// zoomBy, whichever device they come from. Pointer and finger positions are kept from one frame to
// the next, because drags, pinches and twists are measured as differences. Following runs after
// the input, and place comes last so that its limits apply to whatever the earlier steps or
// outside code wrote.
constexpr float kKeyPanReference = 40;

// Distance and angle between the first two fingers, in pixels and degrees.
float spread(Vec3 a, Vec3 b) { return (b - a).magnitude(); }
float twist(Vec3 a, Vec3 b) { return std::atan2(b.y - a.y, b.x - a.x) / kDegToRad; }
}  // namespace

void StrategyCamera::describe(TypeBuilder<StrategyCamera>& b) {
  b.field("focus", &StrategyCamera::focus)
      .field("yaw", &StrategyCamera::yaw)
      .field("pitch", &StrategyCamera::pitch)
      .field("distance", &StrategyCamera::distance)
      .range(0.1)
      .field("minDistance", &StrategyCamera::minDistance)
      .range(0.1)
      .field("maxDistance", &StrategyCamera::maxDistance)
      .range(0.1)
      .field("minPitch", &StrategyCamera::minPitch)
      .range(1.0, 90.0)
      .field("maxPitch", &StrategyCamera::maxPitch)
      .range(1.0, 90.0)
      .field("boundsMin", &StrategyCamera::boundsMin)
      .field("boundsMax", &StrategyCamera::boundsMax)
      .field("dragTurnSpeed", &StrategyCamera::dragTurnSpeed)
      .field("keyTurnSpeed", &StrategyCamera::keyTurnSpeed)
      .field("zoomStep", &StrategyCamera::zoomStep)
      .range(0.0, 0.9)
      .field("keyPanSpeed", &StrategyCamera::keyPanSpeed)
      .range(0.0)
      .field("keyPanning", &StrategyCamera::keyPanning)
      .field("followRate", &StrategyCamera::followRate)
      .range(0.0)
      .state("followTarget", &StrategyCamera::follow_);
}

void StrategyCamera::setFollowTarget(Transform* target) {
  // The life token goes with the pointer so that the reference can tell when the target's object
  // is gone; following then stops and panning works again.
  follow_ = target ? Ref<Transform>(target, target->object().lifeToken()) : Ref<Transform>();
}

void StrategyCamera::beforeFirstFrame() {
  // Seeds the position so the first frame's drag is not measured from the origin.
  lastPointer_ = engine().input().pointerPosition();
  place();
}

void StrategyCamera::onFrame() {
  // Unscaled time keeps the camera moving while the game is paused.
  const float dt = engine().clock().unscaledDeltaTime;
  readPointer();
  readTouches();
  readKeys(dt);
  if (Transform* target = follow_.get()) {
    const Vec3 goal = target->position();
    // The exponential makes the glide independent of frame rate: at rate 4 a 1/60 s frame closes
    // about 6.4% of the gap, and two half-length frames close the same share as one.
    const float k = 1 - std::exp(-followRate * dt);
    focus.x = lerp(focus.x, goal.x, k);
    focus.z = lerp(focus.z, goal.z, k);
  }
  place();
}

void StrategyCamera::readPointer() {
  const Input& in = engine().input();
  const Vec3 p = in.pointerPosition();
  const Vec3 d = p - lastPointer_;
  // Updated even when no button is held or a finger is down, so a later drag does not start with a
  // jump.
  lastPointer_ = p;
  // A finger on the screen pans by itself; the mouse pans only without one.
  if (in.touchCount() == 0) {
    // The frame of the press is skipped, since its movement happened largely before the button
    // went down.
    if (in.getMouseButton(0) && !in.getMouseButtonDown(0)) panByPixels(d.x, d.y);
    if (in.getMouseButton(1) && !in.getMouseButtonDown(1)) {
      yaw += d.x * dragTurnSpeed;
      pitch = clamp(pitch + d.y * dragTurnSpeed, minPitch, maxPitch);
    }
  }
  const float notches = in.getAxisRaw("Mouse ScrollWheel");
  // Each notch multiplies the distance: with zoomStep 0.1, one notch takes 40 to 36 and a notch of
  // -1 takes it to about 44.4.
  if (notches != 0) zoomBy(std::pow(1 - zoomStep, notches));
}

void StrategyCamera::readTouches() {
  const std::vector<Touch>& touches = engine().input().touches();
  std::vector<Finger> now;
  for (const Touch& t : touches)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) now.push_back({t.id, t.position});
  // Fingers are matched by id, not by index, as the list can shift when one lifts. A finger that
  // has just landed has no earlier position and moves nothing until the next frame.
  auto before = [&](int id) -> const Finger* {
    for (const Finger& f : fingers_)
      if (f.id == id) return &f;
    return nullptr;
  };
  if (now.size() == 1) {
    if (const Finger* f = before(now[0].id)) panByPixels(now[0].position.x - f->position.x, now[0].position.y - f->position.y);
  } else if (now.size() >= 2) {
    const Finger* a = before(now[0].id);
    const Finger* b = before(now[1].id);
    if (a && b) {
      const float was = spread(a->position, b->position);
      const float is = spread(now[0].position, now[1].position);
      // Spreading the fingers from 100 to 200 pixels halves the distance. Spans of a pixel or less
      // are ignored, as they would give a division by zero or a wild factor.
      if (was > 1 && is > 1) zoomBy(was / is);
      // A plain subtraction would jump by almost 360 degrees where atan2 wraps from 180 to -180.
      yaw -= deltaAngle(twist(a->position, b->position), twist(now[0].position, now[1].position));
    }
  }
  fingers_ = std::move(now);
}

void StrategyCamera::readKeys(float dt) {
  const Input& in = engine().input();
  if (in.getKey(KeyCode::Q)) yaw -= keyTurnSpeed * dt;
  if (in.getKey(KeyCode::E)) yaw += keyTurnSpeed * dt;
  // Held for a second, Z acts like ten notches: at zoomStep 0.1 the distance shrinks to about 35%.
  if (in.getKey(KeyCode::Z)) zoomBy(std::pow(1 - zoomStep, 10 * dt));
  if (in.getKey(KeyCode::X)) zoomBy(std::pow(1 - zoomStep, -10 * dt));
  if (keyPanning) {
    // Scaling by distance keeps the apparent speed steady: 30 m/s at distance 40 becomes 60 m/s at
    // 80.
    const float step = keyPanSpeed * (distance / kKeyPanReference) * dt;
    panBy(in.getAxisRaw("Horizontal") * step, in.getAxisRaw("Vertical") * step);
  }
}

void StrategyCamera::panByPixels(float dx, float dy) {
  // One pixel covers this many metres at the focus: the view height there over the screen height.
  float fov = 60;
  if (Camera* cam = object().getComponent<Camera>()) fov = cam->fieldOfView;
  const float screenHeight = static_cast<float>(std::max(1, Screen::of(engine()).height));
  // At distance 40, 60 degrees and 1080 pixels this is about 0.043 m. The forward part is also
  // divided by the sine of the pitch, because tilted ground looks foreshortened; the floor of 0.2
  // bounds that factor at 5.
  const float metresPerPixel = 2 * distance * std::tan(fov * 0.5f * kDegToRad) / screenHeight;
  // Dragging the ground right moves the focus left; dragging down moves it forwards.
  panBy(-dx * metresPerPixel, dy * metresPerPixel / std::max(0.2f, std::sin(pitch * kDegToRad)));
}

void StrategyCamera::panBy(float right, float forward) {
  if (follow_) return;
  // Only yaw is used, so panning stays level whatever the pitch.
  const Quat heading = Quat::euler(0, yaw, 0);
  focus = focus + heading * Vec3::right() * right + heading * Vec3::forward() * forward;
}

void StrategyCamera::zoomBy(float factor) { distance = clamp(distance * factor, minDistance, maxDistance); }

void StrategyCamera::place() {
  focus.x = clamp(focus.x, boundsMin.x, boundsMax.x);
  focus.z = clamp(focus.z, boundsMin.z, boundsMax.z);
  distance = clamp(distance, minDistance, maxDistance);
  pitch = clamp(pitch, minPitch, maxPitch);
  const Quat rotation = Quat::euler(pitch, yaw, 0);
  // Backs away from the focus along the view direction, which keeps the focus in the centre of the
  // view. At pitch 30 and distance 40 the camera sits 20 above it and about 34.6 behind.
  transform().setPositionAndRotation(focus - rotation * Vec3::forward() * distance, rotation);
}

}  // namespace skidpad
