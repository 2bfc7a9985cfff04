// Autopilot: a simple pursuit of the next waypoint with speed held by throttle.
#include "vehicle/autopilot.h"

#include "core/input/input.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"
#include "core/ui/screen_texture.h"

#include <cmath>
#include <optional>

namespace skidpad {

namespace {
// Axis values beyond which a pedal is pressed.
constexpr float kThrottlePedalAt = 0.15f;
// A steer value of 0.3 presses the right pedal and -0.3 the left; 0.2 presses neither.
constexpr float kSteerPedalAt = 0.25f;

Vec3 centreOf(const ScreenTexture& t) {
  const Rect r = t.screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2, 0};
}
}  // namespace

void Autopilot::describe(TypeBuilder<Autopilot>& b) {
  b.field("car", &Autopilot::car)
      .field("path", &Autopilot::path)
      .field("cruiseSpeed", &Autopilot::cruiseSpeed)
      .range(0.0)
      .field("cornerSpeed", &Autopilot::cornerSpeed)
      .range(0.0)
      .field("reachRadius", &Autopilot::reachRadius)
      .range(0.1)
      .field("fullLockAngle", &Autopilot::fullLockAngle)
      .range(1.0)
      .field("loop", &Autopilot::loop)
      .state("next", &Autopilot::next_)
      .state("laps", &Autopilot::laps_)
      .state("steer", &Autopilot::steer_)
      .state("throttle", &Autopilot::throttle_);
}

void Autopilot::onFrame() {
  if (!car || !path || path->childCount() == 0) return;
  Transform& body = car->transform();
  if (next_ >= path->childCount()) {
    if (!loop) {
      // At the end of a path that does not loop, both axes are set to zero on every frame, so the
      // last steering and throttle do not linger.
      steerAndThrottle(0, 0);
      return;
    }
    // Reached when the index is already past the end, for instance if `loop` is turned on after
    // the path was finished. It starts over without counting a lap.
    next_ = 0;
  }
  Vec3 target = path->child(next_)->position();
  Vec3 toTarget = target - body.position();
  // Height is left out of both the distance and the heading, so a waypoint above or below the car
  // still counts as reached.
  toTarget.y = 0;
  if (toTarget.magnitude() < reachRadius) {
    ++next_;
    // With five waypoints, reaching the one at index 4 makes next_ 5, which wraps to 0 and adds a
    // lap.
    if (next_ >= path->childCount() && loop) {
      next_ = 0;
      ++laps_;
    }
    // The new target is taken up on the next frame; until then the axes keep the values set
    // before.
    return;
  }
  Vec3 forward = body.forward();
  forward.y = 0;
  // Signed heading error about the up axis: positive means the target is to the right.
  float error = angleBetween(forward, toTarget);
  // The angle has no sign of its own, so the cross product supplies it: forward (0, 0, 1) and a
  // target towards (1, 0, 0) give a y of 1, which leaves the error positive.
  if (cross(forward, toTarget).y < 0) error = -error;
  // Steering grows with the error up to full lock: half of fullLockAngle gives 0.5, and anything
  // beyond the full angle stays at 1.
  steer_ = clamp(error / fullLockAngle, -1.0f, 1.0f);

  float speed = 0;
  if (auto* rb = car->getComponent<Rigidbody>()) speed = rb->velocity().magnitude() * kMsToKmh;
  // Sharper steering lowers the wanted speed. With a cruise speed of 60, a corner speed of 20 and
  // a steer of -0.5 it is 40; at 35 km/h the throttle becomes 0.5, and at 50 km/h it is -1 limited
  // to -0.5.
  float wanted = lerp(cruiseSpeed, cornerSpeed, std::fabs(steer_));
  // Proportional throttle, braking gently by a negative value when too fast.
  throttle_ = clamp((wanted - speed) / 10.0f, -0.5f, 1.0f);
  steerAndThrottle(steer_, throttle_);
  pressPedals();
}

// Feeds both the on-screen axes and the device axes, so cars that read either
// follow the autopilot.
void Autopilot::steerAndThrottle(float steer, float throttle) {
  Input& input = engine().input();
  input.setVirtualAxis("Vertical", throttle);
  input.setVirtualAxis("Horizontal", steer);
  input.setAxisOverride("Vertical", throttle);
  input.setAxisOverride("Horizontal", steer);
}

void Autopilot::findPedals() {
  // Set before the search and whatever it finds, so the lookup by name runs only once for this
  // component.
  pedalsLooked_ = true;
  const char* names[4] = {"GasPedal", "BrakePedal", "LeftPedal", "RightPedal"};
  for (std::size_t k = 0; k < 4; ++k)
    if (Object* o = engine().find(names[k])) pedals_[k] = Ref<ScreenTexture>(o->getComponent<ScreenTexture>());
}

void Autopilot::pressPedals() {
  if (!pedalsLooked_) findPedals();
  // Without a gas pedal no finger is moved at all, not even for steering.
  if (!pedals_[0]) return;
  // A throttle of -0.5 picks the brake pedal, while 0.1 lies inside the dead band and gives an
  // empty reference, which lifts the finger.
  movePedalFinger(throttleFinger_, throttle_ > kThrottlePedalAt    ? pedals_[0]
                                   : throttle_ < -kThrottlePedalAt ? pedals_[1]
                                                                   : Ref<ScreenTexture>());
  movePedalFinger(steerFinger_, steer_ < -kSteerPedalAt  ? pedals_[2]
                                : steer_ > kSteerPedalAt ? pedals_[3]
                                                         : Ref<ScreenTexture>());
}

void Autopilot::movePedalFinger(PedalFinger& finger, const Ref<ScreenTexture>& wanted) {
  // Also true when both are empty. A finger already on the wanted pedal stays down with no new
  // touch event.
  if (finger.on.get() == wanted.get()) return;
  Input& in = engine().input();
  // A finger lifts over its pedal in one frame and comes down on the next one in a later frame.
  if (ScreenTexture* old = finger.on.get()) {
    in.setTouch(finger.id, centreOf(*old), TouchPhase::Ended);
    // Clearing this lets the next call take the other branch: a change from gas to brake lifts in
    // one call and presses in the next.
    finger.on = {};
  } else if (ScreenTexture* pedal = wanted.get()) {
    in.setTouch(finger.id, centreOf(*pedal), TouchPhase::Began);
    finger.on = wanted;
  }
}

void Autopilot::onDisable() {
  Input& input = engine().input();
  input.setVirtualAxis("Vertical", 0);
  input.setVirtualAxis("Horizontal", 0);
  // The overrides are removed with an empty optional and not set to 0, since a zero would still be
  // an override.
  input.setAxisOverride("Vertical", std::nullopt);
  input.setAxisOverride("Horizontal", std::nullopt);
}

void engageAutopilot(Engine& engine) {
  engine.scenes().onSceneEntered([&engine](Scene& scene) {
    Object* path = scene.find("AutopilotPath");
    if (!path) return;
    for (const auto& o : scene.objects()) {
      if (!o->alive() || !o->compareTag("Player")) continue;
      // The tagged object may be a part of the car, so the body is looked up through its parents
      // and the autopilot goes on the object that carries it. A tagged object without a body is
      // passed over.
      Rigidbody* body = o->getComponentInParent<Rigidbody>();
      if (!body) continue;
      Object& car = body->object();
      // A car that already has an autopilot keeps it, and the search ends there without adding a
      // second.
      if (car.getComponent<Autopilot>()) return;
      auto& pilot = car.addComponent<Autopilot>();
      pilot.car = Ref<Object>(&car);
      pilot.path = Ref<Transform>(&path->transform(), path->lifeToken());
      Log::info("autopilot drives \"" + car.path() + "\" along \"AutopilotPath\"");
      return;
    }
  });
}

}  // namespace skidpad
