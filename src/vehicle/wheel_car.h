// WheelCar: the player's car. Each frame it turns the throttle and steering
// input into motor torque, brakes and steer angles on four physics wheels,
// with a drag that grows with the square of the speed, a standstill hold and a
// brake against the direction of travel; it sets the brake lights, turns the
// steering-wheel model, keeps the wheel models on their physics wheels, cycles
// the camera rigs and counts pick-ups up to a win.
//
// The four car types (car9, car9TV, carDPAD1, car) are this one class
// registered under four names, each with its row of kWheelCars: where their input comes
// from, the name of the hands field, the driver models of `car`, whether the
// UI texts are reset at level start, and how the level is won.
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"

#include <array>
#include <utility>
#include <vector>

namespace skidpad {

class Rigidbody;
class UiText;
class WheelCollider;

// Where a car reads an axis or a held button.
enum class CarInput {
  Virtual,  // the on-screen controls' virtual axis or button
  Device,   // the engine's device axis or input button
};

// What cycles the camera rigs (pressed this frame).
enum class CameraButton {
  Virtual,    // the virtual button "C"
  Device,     // the input button "C"
  KeyOrPads,  // the C key, the input button "Submit" or the key "joystick button 0"
};

// The table of differences between the car types.
struct WheelCarVariant {
  CarInput vertical;
  CarInput horizontal;
  CameraButton cameraButton;
  CarInput jump;
  // Field name of the driver's hands object in scene files.
  const char* handsField;
  // The car has the driver model `driver1` and the object `pointl` beside the hands.
  bool driverModels;
  // Before the first frame the count text shows 0 and the win text is cleared.
  bool resetsTexts;
  // Pick-ups that win, and the scene loaded then.
  int winCount;
  const char* winScene;
};

class WheelCar : public Component {
 public:
  bool controlled = true;
  bool fourWheelDrive = false;
  Ref<UiText> countText;
  Ref<UiText> winText;
  Ref<Transform> centerOfMass;
  Ref<Transform> steerWheel;
  std::vector<Ref<Object>> cams;
  std::vector<Ref<Object>> backLights;
  // Registered as "hands9" or "hands", as the variant says.
  Ref<Object> hands;
  // Only in variants with driver models.
  Ref<Object> pointl;
  Ref<Object> driver1;
  Rgba color;
  float Cdrag = 0.2f;
  float Fdrag = 0;
  float maxTorque = 1000;
  float maxBrakeTorque = 1000;
  float lowestSpeedAtSteer = 45;
  float lowSpeedSteerAngle = 32;
  float highSpeedSteerAngle = 1;
  float torque = 0;
  float steerWheelAngle = 0;
  float steerWheelRotateFactor = 1;
  float MaxBackwardSpeed = 35;
  bool braked = false;
  Ref<WheelCollider> WheelFrontRight;
  Ref<WheelCollider> WheelFrontLeft;
  Ref<WheelCollider> WheelRearRight;
  Ref<WheelCollider> WheelRearLeft;
  Ref<Object> wheelFR;
  Ref<Object> wheelFL;
  Ref<Object> wheelRR;
  Ref<Object> wheelRL;

  // The row of data each car type is registered with.
  using Row = WheelCarVariant;
  // The differences of this car type from the others (its registered row).
  const Row& variant() const { return row<Row>(); }

  void beforeFirstFrame() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(Collider& other) override;

  // Lists the fields in declaration order, named as the row says.
  static void describe(TypeBuilder<WheelCar>& b);

 private:
  void SetCountText();
  void CameraSwitch();
  void control();
  void HandBrake();
  void SteerWheelControl();
  void WheelOffset(const Ref<Object>& model, const Ref<WheelCollider>& collider);

  float verticalAxis() const;
  float horizontalAxis() const;
  bool cameraPressed() const;
  bool jumpHeld() const;
  Rigidbody* body() const;

  int count = 0;
  bool backWardBrake = false;
  float speed = 0;
  float oldAngle = 0;
  float newAngle = 0;
  float timer = 0;
  float angleChangeTimer = 0;
  float steerwheelOffset = 0;
  int i = 0;
  Quat rot;
};

// A component that serves one car type: its registered name and the car's.
struct CarCompanionKind {
  const char* type;
  const char* car;
};

// The four car types: one class, one row each.
inline constexpr std::array<std::pair<const char*, WheelCarVariant>, 4> kWheelCars{{
    // The car of the touch-screen levels: virtual axes and buttons.
    {"car9", {CarInput::Virtual, CarInput::Virtual, CameraButton::Virtual, CarInput::Virtual, "hands9", false, true,
              30, "levelMenuMo"}},
    // The car of the TV levels: device axes and buttons, 28 pick-ups win.
    {"car9TV", {CarInput::Device, CarInput::Device, CameraButton::Device, CarInput::Device, "hands", false, true, 28,
                "levelMenuMo"}},
    // The car of the direction-pad levels: virtual throttle and buttons, device steering.
    {"carDPAD1", {CarInput::Virtual, CarInput::Device, CameraButton::Virtual, CarInput::Virtual, "hands", false, true,
                  30, "levelMenuMo"}},
    // The keyboard and game-pad car with a driver model; its win loads "Win".
    {"car", {CarInput::Device, CarInput::Device, CameraButton::KeyOrPads, CarInput::Device, "hands", true, false, 30,
             "Win"}},
}};

}  // namespace skidpad
