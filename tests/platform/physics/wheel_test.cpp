// Physics wheels on the 1500 kg test car: weight at rest and stability, world
// pose, acceleration, brakes on a slope, turning circle, sliding, kerbs and
// determinism.
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace skidpad::test {
namespace {

constexpr float kWeightShare = 1500 * 9.81f / 4;

// Radius of the circle that fits the points best (x and z only), by least squares.
float fittedRadius(const std::vector<Vec3>& points) {
  // x² + z² + a·x + b·z + c = 0 in the least-squares sense.
  double m[3][3] = {}, r[3] = {};
  for (const Vec3& p : points) {
    double row[3] = {p.x, p.z, 1};
    double rhs = -(static_cast<double>(p.x) * p.x + static_cast<double>(p.z) * p.z);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
      r[i] += row[i] * rhs;
    }
  }
  // Gaussian elimination on the 3 × 3 normal equations.
  for (int i = 0; i < 3; ++i)
    for (int k = i + 1; k < 3; ++k) {
      double f = m[k][i] / m[i][i];
      for (int j = i; j < 3; ++j) m[k][j] -= f * m[i][j];
      r[k] -= f * r[i];
    }
  double x[3];
  for (int i = 2; i >= 0; --i) {
    double sum = r[i];
    for (int j = i + 1; j < 3; ++j) sum -= m[i][j] * x[j];
    x[i] = sum / m[i][i];
  }
  return static_cast<float>(std::sqrt(x[0] * x[0] / 4 + x[1] * x[1] / 4 - x[2]));
}

Vec3 rearAxle(const TestCar& car) { return car.root->transform().transformPoint({0, 0, -kWheelbase / 2}); }

TEST(Wheel, RestingCarCarriesItsWeightAndStaysPut) {
  PhysicsScene s;
  MeshCollider& ground = s.ground();
  TestCar car = s.car();
  s.run(2);
  for (WheelCollider* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.force, kWeightShare, kWeightShare * 0.02f);
    EXPECT_EQ(hit.collider.get(), &ground);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(w->sprungMass(), 375, 1);
  }
  Vec3 start = car.position();
  float fastest = 0;
  s.run(60, [&] { fastest = std::max(fastest, car.speed()); });
  EXPECT_LT(distance(car.position(), start), 0.001f);
  EXPECT_LT(fastest, 0.001f);
}

TEST(Wheel, WorldPoseFollowsSuspensionSteerAndSpin) {
  PhysicsScene s;
  s.ground();
  TestCar car = s.car();
  s.run(2);
  WheelCollider& w = car.frontLeft();
  Vec3 p;
  Quat q;
  w.getWorldPose(p, q);
  // At rest the wheel sits at the target position: half its 0.3 m travel below the mount.
  EXPECT_NEAR(p.y, 0.35f, 0.005f);
  EXPECT_NEAR(distance(p, w.transform().position() - Vec3::up() * w.simulation().extension), 0, 1e-5f);

  car.steer(30);
  w.getWorldPose(p, q);
  Vec3 forward = q * Vec3::forward();
  EXPECT_NEAR(forward.x, 0.5f, 1e-3f);
  EXPECT_NEAR(forward.z, std::cos(30 * kDegToRad), 1e-3f);

  car.steer(0);
  s.run(2, [&] { car.drive(400); });
  // Rolling without slip: rpm = v / (2π r) · 60.
  float v = car.forwardSpeed();
  EXPECT_NEAR(w.rpm(), v / (2 * 3.14159265f * 0.35f) * 60, w.rpm() * 0.02f);
  w.getWorldPose(p, q);
  float spun = angleBetween(q, w.transform().rotation());
  float expected = w.simulation().spinAngle > 180 ? 360 - w.simulation().spinAngle : w.simulation().spinAngle;
  EXPECT_NEAR(spun, expected, 0.1f);

  // Lifted into the air: fully extended, no contact.
  car.root->transform().setPosition(car.position() + Vec3{0, 3, 0});
  s.run(0.02f);
  WheelHit hit;
  EXPECT_FALSE(w.getGroundHit(hit));
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.force, 0);
  w.getWorldPose(p, q);
  EXPECT_NEAR(distance(p, w.transform().position() - w.transform().up() * 0.3f), 0, 1e-4f);
}

TEST(Wheel, FullTorqueReachesHighwaySpeedInSeconds) {
  PhysicsScene s;
  s.ground();
  TestCar car = s.car();
  s.run(1);
  float seconds = 0, worstSlip = 0;
  while (car.speed() * kMsToKmh < 100 && seconds < 20) {
    s.run(kStep, [&] { car.drive(1000); });
    seconds += kStep;
    WheelHit hit;
    if (car.rearLeft().getGroundHit(hit)) worstSlip = std::max(worstSlip, std::fabs(hit.forwardSlip));
  }
  // 2 × 1000 N·m through 0.35 m wheels push 1500 kg at 3.8 m/s²: 100 km/h in about 7 s.
  EXPECT_GT(seconds, 6);
  EXPECT_LT(seconds, 9);
  EXPECT_LT(worstSlip, 1);
  EXPECT_NEAR(car.root->transform().position().x, 0, 0.01f);
}

TEST(Wheel, BrakesHoldTheCarOnAGentleSlope) {
  PhysicsScene s;
  const float slope = 6;
  s.ground(2000, {}, slope);
  TestCar car = s.car({0, kRideHeight, 0}, Quat::euler(-slope, 0, 0));
  s.run(1, [&] { car.brake(1000); });
  Vec3 held = car.position();
  s.run(10, [&] { car.brake(1000); });
  EXPECT_LT(distance(car.position(), held), 0.001f);
  s.run(5, [&] { car.brake(0); });
  EXPECT_GT(distance(car.position(), held), 5);
  EXPECT_LT(car.position().z, held.z);
}

TEST(Wheel, SteerAngleGivesTheTurningCircleAtLowSpeed) {
  for (float steer : {10.0f, 20.0f, 30.0f}) {
    PhysicsScene s;
    s.ground();
    TestCar car = s.car();
    s.run(1);
    std::vector<Vec3> path;
    s.run(25, [&] {
      car.steer(steer);
      car.drive(std::clamp((3 - car.forwardSpeed()) * 400, 0.0f, 300.0f));
      path.push_back(rearAxle(car));
    });
    path.erase(path.begin(), path.begin() + static_cast<long>(path.size() / 3));
    // Both front wheels steer alike (no Ackermann geometry), so they scrub:
    // the rear axle circles between the bicycle model's radius and the
    // radius the inner front wheel asks for.
    float bicycle = kWheelbase / std::tan(steer * kDegToRad);
    float radius = fittedRadius(path);
    EXPECT_GT(radius, bicycle * 0.99f) << steer << " degrees";
    EXPECT_LT(radius, bicycle + kTrack / 2) << steer << " degrees";
  }
}

TEST(Wheel, HardTurnAtSpeedMakesTheCarSlide) {
  PhysicsScene s;
  s.ground();
  TestCar car = s.car();
  s.run(1);
  s.run(10, [&] { car.drive(car.forwardSpeed() < 25 ? 1000 : 0); });
  ASSERT_GT(car.forwardSpeed(), 24);
  float gentle = 0;
  s.run(1, [&] {
    car.steer(1);
    WheelHit hit;
    car.frontLeft().getGroundHit(hit);
    gentle = std::max(gentle, std::fabs(hit.sidewaysSlip));
  });
  float slide = 0;
  std::vector<Vec3> path;
  s.run(1.5f, [&] {
    car.steer(25);
    for (WheelCollider* w : car.wheels) {
      WheelHit hit;
      if (w->getGroundHit(hit)) slide = std::max(slide, std::fabs(hit.sidewaysSlip));
    }
    path.push_back(rearAxle(car));
  });
  EXPECT_LT(gentle, 0.5f);
  EXPECT_GT(slide, 5.5f);
  // Sliding, the car runs far wider than its steering asks for.
  EXPECT_GT(fittedRadius(path), 3 * kWheelbase / std::tan(25 * kDegToRad));
}

TEST(Wheel, SmallKerbDoesNotLaunchTheCar) {
  PhysicsScene s;
  s.ground();
  Object& kerb = s.e().createObject("Kerb");
  kerb.transform().setPosition({0, 0.03f, 20});
  kerb.addComponent<BoxCollider>().setSize({20, 0.06f, 0.5f});
  TestCar car = s.car();
  s.run(0.5f);
  car.body->setVelocity({0, 0, 10});
  for (WheelCollider* w : car.wheels) w->simulation().spinRate = 10 / 0.35f;
  float fastestUp = 0;
  int allAirborne = 0;
  s.run(4, [&] {
    fastestUp = std::max(fastestUp, car.body->velocity().y);
    bool any = false;
    for (WheelCollider* w : car.wheels) any = any || w->isGrounded();
    if (!any) ++allAirborne;
  });
  ASSERT_GT(car.position().z, 30);
  EXPECT_EQ(allAirborne, 0);
  EXPECT_LT(fastestUp, 0.5f);
  EXPECT_NEAR(car.position().y, kRideHeight, 0.01f);
}

// Positions and rotations of a scripted drive, frame by frame.
std::vector<float> scriptedDrive() {
  PhysicsScene s;
  s.ground();
  Object& kerb = s.e().createObject("Kerb");
  kerb.transform().setPosition({0, 0.03f, 15});
  kerb.addComponent<BoxCollider>().setSize({20, 0.06f, 0.5f});
  TestCar car = s.car();
  std::vector<float> trace;
  int frame = 0;
  s.run(12, [&] {
    ++frame;
    car.drive(frame < 300 ? 900 : 0);
    car.steer(frame > 200 ? 15 * std::sin(frame * 0.05f) : 0);
    car.brake(frame > 450 ? 800 : 0);
    Vec3 p = car.position();
    Quat q = car.root->transform().rotation();
    trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car.frontLeft().rpm()});
  });
  return trace;
}

TEST(Wheel, SameInputsGiveTheSameTrajectoryBitForBit) {
  std::vector<float> a = scriptedDrive();
  std::vector<float> b = scriptedDrive();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // The drive went somewhere: the trace is not trivially constant.
  EXPECT_GT(std::fabs(a[a.size() - 8 + 2]), 20);
}

}  // namespace
}  // namespace skidpad::test
