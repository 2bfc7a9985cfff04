// The replay viewer's cameras.
#include "app/viewer_camera.h"

#include "app/telemetry.h"
#include "core/math.h"
#include "core/object/object.h"
#include "core/object/transform.h"
#include "core/render/camera.h"
#include "core/scene/scene_manager.h"
#include "vehicle/wheel_car.h"

#include <cmath>

namespace skidpad {
namespace {

// Draws the replay through one extra camera, placed according to the chosen view. setView prepares
// the state a view starts from, fly only moves the stored free pose, and advance creates, enables
// and places the camera. In the drive view the extra camera is switched off. The free pose also
// serves the chase and cabin views while no car is found.
constexpr float kOutranksTheDrive = 1e6f;
constexpr float kChaseBack = 6.5f, kChaseUp = 2.4f, kChaseFollow = 5;  // metres, metres, 1/s
constexpr float kFlySpeed = 12, kLookPerPixel = 0.25f;                  // m/s, degrees

// Depth first, starting with `t` itself; the first match wins.
const Transform* findNamed(const Transform& t, std::string_view name) {
  if (t.object().name() == name) return &t;
  for (const Transform* c : t.children())
    if (const Transform* found = findNamed(*c, name)) return found;
  return nullptr;
}

Quat yawPitch(float yaw, float pitch) { return Quat::euler(pitch, yaw, 0); }

}  // namespace

const char* ViewerCamera::name(ViewerView view) {
  switch (view) {
    case ViewerView::Drive: return "drive";
    case ViewerView::Chase: return "chase";
    case ViewerView::Cabin: return "cabin";
    case ViewerView::Free: return "free";
  }
  return "";
}

void ViewerCamera::setView(ViewerView view) {
  // Only on entry, so choosing the free view again keeps the place already flown to.
  if (view == ViewerView::Free && view_ != ViewerView::Free) {
    // The free camera starts where the view is now.
    if (const Camera* from = Camera::rendering(engine_)) {
      freeAt_ = from->transform().position();
      const Vec3 e = from->transform().eulerAngles();
      // Brings the angle into the signed range that fly clamps: 350 becomes -10, where the raw
      // value would jump to 85 at the first drag.
      pitch_ = e.x > 180 ? e.x - 360 : e.x;
      yaw_ = e.y;
    }
  }
  // Makes the chase view start in place instead of gliding from where it was last used.
  if (view == ViewerView::Chase) chasePlaced_ = false;
  view_ = view;
}

Camera* ViewerCamera::camera() {
  if (Camera* c = camera_.get()) return c;
  if (!engine_.scenes().activeScene()) return nullptr;
  Object& o = engine_.createObject("Replay Viewer Camera");
  Camera& c = o.addComponent<Camera>();
  c.depth = kOutranksTheDrive;
  camera_ = Ref<Camera>(&c);
  // A newly made camera must not ease in from the previous one's position.
  chasePlaced_ = false;
  return &c;
}

void ViewerCamera::fly(const Input& keys, float dt) {
  const Vec3 pointer = keys.pointerPosition();
  if (keys.getMouseButton(0) || keys.getMouseButton(1)) {
    yaw_ += (pointer.x - lastPointer_.x) * kLookPerPixel;
    pitch_ = clamp(pitch_ + (pointer.y - lastPointer_.y) * kLookPerPixel, -85.0f, 85.0f);
  }
  // Updated with no button held too, so a drag starts from the current pointer and the view does
  // not jump.
  lastPointer_ = pointer;
  auto axis = [&](KeyCode plus, KeyCode minus) {
    return (keys.getKey(plus) ? 1.0f : 0.0f) - (keys.getKey(minus) ? 1.0f : 0.0f);
  };
  const Quat look = yawPitch(yaw_, pitch_);
  // W/S and A/D follow the look direction, while E/Q move along the world's vertical however the
  // camera is tilted.
  const Vec3 move = look * Vec3(axis(KeyCode::D, KeyCode::A), 0, axis(KeyCode::W, KeyCode::S)) +
                    Vec3(0, axis(KeyCode::E, KeyCode::Q), 0);
  freeAt_ = freeAt_ + move * (kFlySpeed * dt * (keys.getKey(KeyCode::LeftShift) ? 4.0f : 1.0f));
}

void ViewerCamera::placeChase(Camera& c, const Transform& car, float dt) {
  Vec3 back = car.forward();
  back.y = 0;
  // With the car's nose straight up or down almost nothing is left after flattening, so a fixed
  // direction stands in.
  back = back.magnitude() > 1e-3f ? back.normalized() : Vec3::forward();
  const Vec3 wanted = car.position() - back * kChaseBack + Vec3(0, kChaseUp, 0);
  // The exponential makes the easing independent of frame rate: 0.1 s closes about 39% of the gap,
  // whether in one step or several.
  chaseAt_ = chasePlaced_ ? lerp(chaseAt_, wanted, 1 - std::exp(-kChaseFollow * dt)) : wanted;
  chasePlaced_ = true;
  c.transform().setPosition(chaseAt_);
  c.transform().lookAt(car.position() + Vec3(0, 1, 0));
  c.placedFrom(car, false);
}

void ViewerCamera::placeCabin(Camera& c, const Transform& car) {
  // The car's own cabin camera point when it has one, else about where a driver's eyes are.
  if (const Transform* eye = findNamed(car, "Cabin Camera"))
    c.transform().setPositionAndRotation(eye->position(), eye->rotation());
  else
    c.transform().setPositionAndRotation(car.transformPoint(Vec3(-0.38f, 0.95f, -0.3f)), car.rotation());
  c.placedFrom(car, true);
}

void ViewerCamera::advance(float dt) {
  // The drive view uses an existing camera only to switch it off, and never creates one.
  Camera* c = view_ == ViewerView::Drive ? camera_.get() : camera();
  if (!c) return;
  const bool own = view_ != ViewerView::Drive;
  if (c->enabled() != own) c->setEnabled(own);
  if (!own) return;
  // The cabin needs a closer near plane, or surfaces within 0.3 m of the eye would be cut away.
  c->nearClipPlane = view_ == ViewerView::Cabin ? 0.05f : 0.3f;
  const WheelCar* car = findTelemetryCar(engine_);
  if (view_ == ViewerView::Free || !car) {
    c->transform().setPositionAndRotation(freeAt_, yawPitch(yaw_, pitch_));
    return;
  }
  if (view_ == ViewerView::Chase) placeChase(*c, car->transform(), dt);
  else placeCabin(*c, car->transform());
}

}  // namespace skidpad
