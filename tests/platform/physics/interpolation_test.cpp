// Presentation interpolation: a body at constant speed is drawn moving evenly
// at frame rates that are not the physics rate, by a fixed camera and by one
// that follows it, while its simulated poses stay exactly as without it.
#include "platform/physics/physics_fixture.h"

#include "core/render/camera.h"
#include "core/render/drawn_poses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace skidpad::test {
namespace {

// 120 frames measured after the first three, which come before the first steps.
constexpr int kFrames = 123;
const Vec3 kFollowOffset{0, 2, -7};

struct Glide {
  PhysicsScene s;
  Rigidbody* body;
  Camera* camera;

  Glide(bool interpolation, bool follow) {
    Object& car = s.e().createObject("Car");
    car.addComponent<BoxCollider>();
    body = &car.addComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setAngularDrag(0);
    body->setInterpolation(interpolation);
    body->setVelocity({3, 0, 20});
    Object& eye = s.e().createObject("Eye");
    camera = &eye.addComponent<Camera>();
    eye.transform().setPosition({40, 1, 60});
    eye.transform().lookAt({0, 0, 60}, Vec3::up());
    this->follow = follow;
  }
  bool follow;

  // Where a point lies in the drawn view, after each of `kFrames` frames of `dt`.
  std::vector<Vec3> inView(float dt, bool ofCar) {
    std::vector<Vec3> out;
    DrawnPoses poses;
    for (int i = 0; i < kFrames; ++i) {
      s.e().runFrame(dt);
      if (follow) {
        camera->transform().setPosition(body->transform().position() + kFollowOffset);
        camera->placedFrom(body->transform(), false);
      }
      poses.begin(s.e());
      Vec3 eye, point;
      Quat eyeRotation, unused;
      poses.cameraPose(*camera, eye, eyeRotation);
      if (ofCar)
        poses.pose(body->transform(), point, unused);
      else
        point = {0, 0, 0};
      out.push_back(eyeRotation.inverse() * (point - eye));
    }
    return out;
  }
};

// Largest relative difference of the per-frame displacements from their mean,
// from the frame after the first physics step on.
float unevenness(const std::vector<Vec3>& track) {
  std::vector<float> steps;
  for (std::size_t i = 3; i < track.size(); ++i) steps.push_back(distance(track[i], track[i - 1]));
  float mean = std::accumulate(steps.begin(), steps.end(), 0.0f) / static_cast<float>(steps.size());
  float worst = 0;
  for (float d : steps) worst = std::max(worst, std::fabs(d - mean) / mean);
  return worst;
}

TEST(Interpolation, ABodyAtConstantSpeedMovesEvenlyInTheViewAtSixtyAndAHundredFortyFourHertz) {
  for (float hz : {60.0f, 144.0f}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    Glide fixedCamera(true, false);
    EXPECT_LT(unevenness(fixedCamera.inView(1 / hz, true)), 0.05f) << "the car seen by a fixed camera";
    Glide chase(true, true);
    EXPECT_LT(unevenness(chase.inView(1 / hz, false)), 0.05f) << "the ground seen from a following camera";
    Glide plain(false, false);
    EXPECT_GT(unevenness(plain.inView(1 / hz, true)), 0.5f) << "without interpolation it judders";
  }
}

TEST(Interpolation, SimulatedPosesAreTheSameWithAndWithoutIt) {
  Glide on(true, true), off(false, true);
  on.inView(1 / 144.0f, true);
  off.inView(1 / 144.0f, true);
  EXPECT_EQ(on.body->transform().position(), off.body->transform().position());
  EXPECT_EQ(on.camera->transform().position(), off.camera->transform().position());
}

TEST(Interpolation, AMoveByGameCodeIsDrawnWhereItWasPut) {
  Glide g(true, false);
  g.inView(1 / 60.0f, true);
  g.body->transform().setPosition({5, 0, 5});
  DrawnPoses poses;
  poses.begin(g.s.e());
  Vec3 at;
  Quat rotation;
  poses.pose(g.body->transform(), at, rotation);
  EXPECT_EQ(at, Vec3(5, 0, 5));
}

}  // namespace
}  // namespace skidpad::test
