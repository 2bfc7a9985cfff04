// CarControlCS: the pedal car. It drives four wheels either from four
// on-screen pedals (gas, brake, left, right; a pedal engages when a finger
// rests still on it and releases when that finger lifts over it) or, with the
// pedals off, from the device axes and the button "Jump". It caps the forward
// and reverse speed by damping the velocity, keeps the wheel models on the
// wheels, sets the engine pitch from a table of gear speeds and shows the
// speed in mph and the gear ("R" when reversing).
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"

#include <string>
#include <vector>

namespace skidpad {

class ScreenTexture;
class WheelCollider;

class CarControlCS final : public Component {
 public:
  // Metres per second to miles per hour.
  static constexpr float kMsToMph = 2.2369363f;

  // Entries 0 and 1 steer; all four drive and brake.
  std::vector<Ref<WheelCollider>> wheels = std::vector<Ref<WheelCollider>>(4);
  std::vector<Ref<Object>> tires = std::vector<Ref<Object>>(4);
  Vec3 centerOfGravity;
  // Found by their object names before the first frame.
  Ref<ScreenTexture> gasPedal;
  Ref<ScreenTexture> brakePedal;
  Ref<ScreenTexture> leftPedal;
  Ref<ScreenTexture> rightPedal;
  float maxTorque = 1000;
  float maxReverseSpeed = 50;
  float handBrakeTorque = 500;
  float maxSteer = 25;
  bool mobileInput = false;
  // Ascending gear speeds, mph.
  std::vector<float> GearRatio;
  float maxSpeed = 150;

  void beforeFirstFrame() override;
  void onPhysicsStep() override;
  void onGui() override;

  std::string checkSettings() const;
  static void describe(TypeBuilder<CarControlCS>& b);

 private:
  void AllignWheels();
  void CalculateAndCapSpeed();
  void GUIButtonControl();
  void DriveMobile();
  void Drive();
  void EngineAudio();

  int throttleInput = 0;
  int steerInput = 0;
  bool reversing = false;
  float currentSpeed = 0;
  int gear = 0;
};

}  // namespace skidpad
