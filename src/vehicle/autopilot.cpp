// Autopilot: a simple pursuit of the next waypoint with speed held by throttle.
#include "vehicle/autopilot.h"

#include "core/log.h"
#include "core/physics/rigidbody.h"

#include <cmath>

namespace skidpad {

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
      engine().input().setVirtualAxis("Vertical", 0);
      engine().input().setVirtualAxis("Horizontal", 0);
      return;
    }
    next_ = 0;
  }
  Vec3 target = path->child(next_)->position();
  Vec3 toTarget = target - body.position();
  toTarget.y = 0;
  if (toTarget.magnitude() < reachRadius) {
    ++next_;
    if (next_ >= path->childCount() && loop) {
      next_ = 0;
      ++laps_;
    }
    return;
  }
  Vec3 forward = body.forward();
  forward.y = 0;
  // Signed heading error about the up axis: positive means the target is to the right.
  float error = angleBetween(forward, toTarget);
  if (cross(forward, toTarget).y < 0) error = -error;
  steer_ = clamp(error / fullLockAngle, -1.0f, 1.0f);

  float speed = 0;
  if (auto* rb = car->getComponent<Rigidbody>()) speed = rb->velocity().magnitude() * kMsToKmh;
  float wanted = lerp(cruiseSpeed, cornerSpeed, std::fabs(steer_));
  // Proportional throttle, braking gently by a negative value when too fast.
  throttle_ = clamp((wanted - speed) / 10.0f, -0.5f, 1.0f);
  engine().input().setVirtualAxis("Vertical", throttle_);
  engine().input().setVirtualAxis("Horizontal", steer_);
}

void Autopilot::onDisable() {
  engine().input().setVirtualAxis("Vertical", 0);
  engine().input().setVirtualAxis("Horizontal", 0);
}

void engageAutopilot(Engine& engine) {
  engine.scenes().onSceneEntered([&engine](Scene& scene) {
    Object* path = scene.find("AutopilotPath");
    if (!path) return;
    for (const auto& o : scene.objects()) {
      if (!o->alive() || !o->compareTag("Player")) continue;
      Rigidbody* body = o->getComponentInParent<Rigidbody>();
      if (!body) continue;
      Object& car = body->object();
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
