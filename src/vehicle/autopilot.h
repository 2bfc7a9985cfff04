// Autopilot: drives a car for demos and tests by feeding the axes "Vertical"
// and "Horizontal" (on-screen and device alike, as a player would) along a
// path of waypoints (the children of `path`, in order). In a scene with the
// pedal car's on-screen pedals it holds fingers on them instead. Not one of
// the game's own types: the app registers it for headless demos and benchmarks.
#pragma once

#include "core/engine/engine.h"
#include "core/object/component.h"

#include <array>

namespace skidpad {

class ScreenTexture;

class Autopilot : public Component {
 public:
  // The car's root object; its forward axis and rigid body are followed.
  Ref<Object> car;
  // Parent of the waypoint objects, visited in child order.
  Ref<Transform> path;
  // Cruising speed in km/h, and the slower speed for sharp turns.
  float cruiseSpeed = 60;
  float cornerSpeed = 25;
  // Distance in metres at which a waypoint counts as reached.
  float reachRadius = 6;
  // Degrees of heading error that give full steering lock.
  float fullLockAngle = 25;
  // Start again at the first waypoint after the last one.
  bool loop = true;

  static void describe(TypeBuilder<Autopilot>& b);
  void onFrame() override;
  void onDisable() override;

 private:
  void steerAndThrottle(float steer, float throttle);
  // One finger for the throttle pedals (gas, brake) and one for the steering
  // pedals (left, right); each rests on at most one pedal.
  struct PedalFinger {
    int id;
    Ref<ScreenTexture> on;
  };
  void findPedals();
  void pressPedals();
  void movePedalFinger(PedalFinger& finger, const Ref<ScreenTexture>& wanted);

  std::array<Ref<ScreenTexture>, 4> pedals_;  // gas, brake, left, right
  bool pedalsLooked_ = false;
  PedalFinger throttleFinger_{800001, {}};
  PedalFinger steerFinger_{800002, {}};
  int next_ = 0;
  int laps_ = 0;
  float steer_ = 0;
  float throttle_ = 0;
};

// In every scene entered from now on that holds an object "AutopilotPath",
// puts an autopilot on the car: the root of the first object tagged "Player"
// that has a rigid body above it.
void engageAutopilot(Engine& engine);

}  // namespace skidpad
