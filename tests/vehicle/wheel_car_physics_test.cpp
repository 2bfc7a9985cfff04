// The player car on real physics wheels: the standstill hold, driving off on
// the throttle, braking against the direction of travel, the wheel models on
// their wheels, and pick-ups reported by the physics step's triggers.
#include "platform/physics/physics_fixture.h"

#include "core/math/math_expect.h"
#include "core/render/camera.h"
#include "core/ui/ui_text.h"
#include "vehicle/car_fixture.h"
#include "vehicle/vehicle_types.h"
#include "vehicle/wheel_car.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// The complete player car on the physics scene's ground: the rig supplies body and wheels, and
// this adds the car component, its centre of mass, a model per wheel, a tagged camera and the
// counter text. Tests give it throttle through the on-screen axis, let the physics run and look at
// what the body and wheels really did, so they check bounds rather than exact speeds.
struct DrivenCar {
  explicit DrivenCar(PhysicsScene& s) {
    registerVehicleTypes(s.e().types());
    s.ground();
    parts = s.car();
    car = &parts.root->addRegistered<WheelCar>("car9");
    Object& com = s.e().createObject("CenterOfMass", &parts.root->transform());
    com.transform().setLocalPosition({0, -0.2f, 0.1f});
    car->centerOfMass = Ref<Transform>(&com.transform(), com.lifeToken());
    car->WheelFrontLeft = &parts.frontLeft();
    car->WheelFrontRight = &parts.frontRight();
    car->WheelRearLeft = &parts.rearLeft();
    car->WheelRearRight = &parts.rearRight();
    // The models are objects of their own and not children of the wheels, so they can match the
    // wheels only if the car places them.
    for (std::size_t k = 0; k < 4; ++k) models[k] = &s.e().createObject("Model" + std::to_string(k));
    car->wheelFL = models[0];
    car->wheelFR = models[1];
    car->wheelRL = models[2];
    car->wheelRR = models[3];
    Object& camera = s.e().createObject("Main Camera");
    // The car looks for its camera by this tag and logs a message in each controlled frame when
    // there is none.
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    car->countText = &s.e().createObject("Count").addComponent<UiText>();
  }
  float kmh() const { return parts.forwardSpeed() * kMsToKmh; }

  TestCar parts;
  WheelCar* car = nullptr;
  std::array<Object*, 4> models{};
};

TEST(CarOnPhysicsWheels, HoldsDrivesOffAndBrakesAgainstTheMotion) {
  PhysicsScene s;
  DrivenCar c(s);
  // Gives the car time to settle on its suspension. With no throttle and under 1 km/h it then
  // holds itself with 1000 on the rear wheels.
  s.run(2);
  EXPECT_TRUE(vecNear(c.parts.body->centerOfMass(), {0, -0.2f, 0.1f}));
  EXPECT_TRUE(c.car->braked);
  EXPECT_EQ(c.parts.rearLeft().brakeTorque(), 1000);
  EXPECT_LT(c.parts.speed() * kMsToKmh, 0.5f);

  s.e().input().setVirtualAxis("Vertical", 1);
  s.run(3);
  EXPECT_FALSE(c.car->braked);
  // Kept as the yardstick for the braking check at the end, since the speed reached depends on the
  // simulation.
  const float fast = c.kmh();
  EXPECT_GT(fast, 15);
  EXPECT_GT(c.car->Fdrag, 0) << "drag opposes forward motion";
  for (std::size_t k = 0; k < 4; ++k) {
    Vec3 pos;
    Quat rot;
    // The wheel's pose includes the suspension travel, which the model has to follow as well.
    c.parts.wheels[k]->getWorldPose(pos, rot);
    EXPECT_TRUE(vecNear(c.models[k]->transform().position(), pos, 1e-4f)) << "wheel " << k;
  }

  s.e().input().setVirtualAxis("Vertical", -1);
  // Short enough that the car still rolls forwards, so the negative axis counts as braking and not
  // yet as reversing, and the motor torque is 0.
  s.run(0.2f);
  EXPECT_TRUE(c.car->braked) << "pushing against the motion brakes";
  EXPECT_EQ(c.parts.rearLeft().motorTorque(), 0);
  s.run(1);
  EXPECT_LT(c.kmh(), fast - 5);
}

TEST(CarOnPhysicsWheels, PickUpTouchedByTwoCarCollidersCountsOnce) {
  PhysicsScene s;
  DrivenCar c(s);
  Object& bumper = s.e().createObject("Bumper", &c.parts.root->transform());
  bumper.setTag("Player");
  auto& box = bumper.addComponent<BoxCollider>();
  // The bumper reaches from z = 2.05 to 2.35 in front of the car. The trigger placed below spans
  // 1.05 to 2.55 from the same origin, so the bumper lies within its length.
  box.setCenter({0, 0.45f, 2.2f});
  box.setSize({1.6f, 0.4f, 0.3f});
  s.run(0.5f);

  Object& pickUp = s.e().createObject("PickUp");
  pickUp.setTag("Pick Up");
  // Placed relative to where the car stands after settling, so the overlap does not depend on how
  // far it moved.
  pickUp.transform().setPosition(c.parts.position() + Vec3{0, 0.5f, 1.8f});
  auto& trigger = pickUp.addComponent<BoxCollider>();
  trigger.setIsTrigger(true);
  trigger.setSize({1, 1, 1.5f});
  s.run(0.1f);
  EXPECT_FALSE(pickUp.activeSelf());
  // The first report deactivates the pick-up, and the report from the other collider must then
  // find nothing left to count.
  EXPECT_EQ(fieldOf(*c.car, "count").get<int>(), 1);
  EXPECT_EQ(c.car->countText->text, "Count; 1");
}

}  // namespace
}  // namespace skidpad::test
