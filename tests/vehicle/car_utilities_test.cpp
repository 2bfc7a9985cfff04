// The speed dial's range and current needle, the kinematic mover, and the
// reset button with no safe points.
#include "core/object/transform.h"
#include "support/probe.h"
#include "vehicle/car_reset.h"
#include "vehicle/kinematic_drive.h"
#include "vehicle/speed_dial.h"
#include "vehicle/vehicle_types.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Checks three small vehicle components by the transforms they leave behind: a speed needle turned
// through a static call, a cart moved by the input axes, and a car with a reset button. Input is
// set before a frame and the result read after it, except for the needle, which turns at once.
// Positions and directions are compared by distance with a tolerance, as the rotations are
// computed in floating point.
bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return (a - b).magnitude() < eps; }

TEST(SpeedC, ShowSpeedSweepsTheLastStartedNeedleAcrossItsRange) {
  TestEngine e;
  registerVehicleTypes(e->types());
  Object& first = e->createObject("First");
  first.addComponent<SpeedC>();
  // A frame between the two creations makes the first needle start before the second, which
  // settles which one is the last.
  e->runFrame(0.02f);
  Object& needle = e->createObject("Needle");
  needle.addComponent<SpeedC>();
  e->runFrame(0.02f);
  struct Case {
    float speed;
    // The needle runs from 581 degrees at the minimum down to 313 at the maximum, a sweep of 268.
    // Half speed gives 581 - 134 = 447, and speeds outside the range stop at its ends.
    float angle;
  } cases[] = {{50, 581 - 134}, {-10, 581}, {0, 581}, {100, 313}, {250, 313}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    SpeedC::ShowSpeed(*e, c.speed, 0, 100);
    // Turned up vectors are compared because angles above 360 wrap: 581 and 221 degrees are the
    // same rotation.
    EXPECT_TRUE(near(needle.transform().rotation() * Vec3::up(), Quat::euler(0, 0, c.angle) * Vec3::up()));
  }
  EXPECT_TRUE(near(first.transform().eulerAngles(), {0, 0, 0})) << "only the last needle to start turns";
  SpeedC::ShowSpeed(*e, 5, 7, 7);
  EXPECT_TRUE(near(needle.transform().rotation() * Vec3::up(), Quat::euler(0, 0, 581) * Vec3::up()))
      << "an empty range shows the bottom";
  e->destroy(needle);
  e->runFrame(0.02f);
  SpeedC::ShowSpeed(*e, 50, 0, 100);  // the needle is gone: nothing to turn
}

TEST(KinematicDrive, MovesAlongItsForwardAxisAndTurnsOnTheSpot) {
  TestEngine e;
  Object& cart = e->createObject("Cart");
  cart.transform().setRotation(Quat::euler(0, 90, 0));
  cart.addComponent<drive>();
  e->runFrame(0.1f);
  EXPECT_TRUE(near(cart.transform().position(), {0, 0, 0})) << "no input, no move";
  e->input().setVirtualAxis("Horizontal", 1);
  e->runFrame(0.1f);
  EXPECT_TRUE(near(cart.transform().position(), {0, 0, 0}));
  // Full turn for 0.1 s adds 10 degrees to the starting heading of 90.
  EXPECT_NEAR(cart.transform().eulerAngles().y, 90 + 10, 1e-2f) << "100 degrees a second";
  e->input().setVirtualAxis("Horizontal", 0);
  e->input().setVirtualAxis("Vertical", 1);
  // Five frames of 0.1 s at 10 units a second cover 5 units, along the heading of 100 degrees left
  // by the turn.
  for (int i = 0; i < 5; ++i) e->runFrame(0.1f);
  const Vec3 heading = Quat::euler(0, 100, 0) * Vec3::forward();
  EXPECT_TRUE(near(cart.transform().position(), heading * 5)) << "10 units a second along its own forward axis";
}

TEST(CarReset, ResetWithoutSafePointsMovesNothing) {
  TestEngine e;
  Object& car = e->createObject("Car");
  car.transform().setPosition({4, 1, 2});
  car.addComponent<RE>();
  Object& point = e->createObject("Safe");
  point.transform().setPosition({-10, 0, 0});
  e->input().setVirtualButton("reset", true);
  e->runFrame(0.02f);
  // The point is added only after the component has run a frame. The button is released for a
  // frame and pressed again, and the car is still expected where it began.
  car.getComponent<RE>()->safePoints.emplace_back(&point.transform(), point.lifeToken());
  e->input().setVirtualButton("reset", false);
  e->runFrame(0.02f);
  e->input().setVirtualButton("reset", true);
  e->runFrame(0.02f);
  EXPECT_TRUE(near(car.transform().position(), {4, 1, 2}));
}

}  // namespace
}  // namespace skidpad::test
