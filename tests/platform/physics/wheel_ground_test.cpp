// The wheels' ground: a parked car rests still on every kind of ground (boxes
// of any size, meshes, height fields), the exact box ray, and the wheel model
// on a scripted ground with no colliders at all.
#include "platform/physics/bullet_world.h"
#include "platform/physics/ground_cast.h"
#include "platform/physics/physics_fixture.h"

#include "core/physics/height_field_collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace skidpad::test {
namespace {

constexpr float kWeightShare = 1500 * 9.81f / 4;

// A box `size` metres square and 1 m deep whose top is at y = 0.
void boxGround(PhysicsScene& s, float size) {
  Object& g = s.e().createObject("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>().setSize({size, 1, size});
}

void flatHeightField(PhysicsScene& s, float size) {
  Object& g = s.e().createObject("Ground");
  g.transform().setPosition({-size / 2, 0, -size / 2});
  constexpr int kSamples = 33;
  g.addComponent<HeightFieldCollider>().setHeights(kSamples, kSamples, {size, 10, size},
                                                   std::vector<float>(kSamples * kSamples, 0.0f));
}

struct Ground {
  std::string name;
  std::function<void(PhysicsScene&)> build;
};

TEST(WheelGround, AParkedCarStaysWithinAMillimetreForAMinuteOnEveryGround) {
  const Ground grounds[] = {
      {"50 m box", [](PhysicsScene& s) { boxGround(s, 50); }},
      {"1.2 km box", [](PhysicsScene& s) { boxGround(s, 1200); }},
      {"10 km box", [](PhysicsScene& s) { boxGround(s, 10000); }},
      {"mesh", [](PhysicsScene& s) { s.ground(2000); }},
      {"height field", [](PhysicsScene& s) { flatHeightField(s, 1200); }},
  };
  for (const Ground& g : grounds) {
    PhysicsScene s;
    g.build(s);
    // Parked off the origin, where a large box's faces are far from its centre.
    TestCar car = s.car({13.7f, kRideHeight, -21.3f}, Quat::euler(0, 37, 0));
    s.run(2);
    Vec3 start = car.position();
    float lastForce[4] = {}, largestDrop = 0, farthestFromRest = 0;
    bool first = true;
    s.run(60, [&] {
      for (std::size_t i = 0; i < 4; ++i) {
        WheelHit hit;
        ASSERT_TRUE(car.wheels[i]->getGroundHit(hit)) << g.name;
        if (!first) largestDrop = std::max(largestDrop, lastForce[i] - hit.force);
        farthestFromRest = std::max(farthestFromRest, std::fabs(hit.point.y));
        lastForce[i] = hit.force;
      }
      first = false;
    });
    EXPECT_LT(distance(car.position(), start), 0.001f) << g.name;
    // A bump is a drop of thousands of newtons from one step to the next.
    EXPECT_LT(largestDrop, 50.0f) << g.name;
    EXPECT_LT(farthestFromRest, 1e-3f) << g.name << ": contacts on the surface";
  }
}

TEST(WheelGround, TheBoxRayMeetsFacesExactlyFarFromTheCentre) {
  float fraction = -1;
  btVector3 normal;
  // Down onto the top of a 10 km box, 4.9 km from its centre.
  ASSERT_TRUE(raySegmentBox({4900, 1.25f, -4900}, {4900, -0.25f, -4900}, {5000, 0.5f, 5000}, fraction, normal));
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  EXPECT_EQ(normal, btVector3(0, 1, 0));
  // From the side, through the -x face.
  ASSERT_TRUE(raySegmentBox({-3, 0, 0}, {-1, 0, 0}, {2, 1, 1}, fraction, normal));
  EXPECT_FLOAT_EQ(fraction, 0.5f);
  EXPECT_EQ(normal, btVector3(-1, 0, 0));
  // Starting inside: a hit at once on the face behind the start.
  ASSERT_TRUE(raySegmentBox({0, 0.9f, 0}, {0, -3, 0}, {2, 1, 2}, fraction, normal));
  EXPECT_EQ(fraction, 0);
  EXPECT_EQ(normal, btVector3(0, 1, 0));
  // Short of the box, past it, and beside it.
  EXPECT_FALSE(raySegmentBox({0, 3, 0}, {0, 1.5f, 0}, {2, 1, 2}, fraction, normal));
  EXPECT_FALSE(raySegmentBox({0, -1.5f, 0}, {0, -3, 0}, {2, 1, 2}, fraction, normal));
  EXPECT_FALSE(raySegmentBox({3, 3, 0}, {3, -3, 0}, {2, 1, 2}, fraction, normal));
}

// Flat ground at y = 0 everywhere, answered without any collider.
struct FlatGround : GroundCast {
  bool cast(const btVector3& from, const btVector3& to, const BulletBody&, GroundHit& hit) override {
    ++casts;
    if (from.y() < 0 || to.y() > 0) return false;
    hit.fraction = from.y() / (from.y() - to.y());
    return true;
  }
  int casts = 0;
};

TEST(WheelGround, TheWheelModelStandsOnAScriptedGroundWithoutColliders) {
  PhysicsScene s;
  auto flat = std::make_unique<FlatGround>();
  FlatGround& ground = *flat;
  dynamic_cast<BulletWorld&>(s.world()).setGroundCast(std::move(flat));
  TestCar car = s.car();
  s.run(2);
  EXPECT_EQ(ground.casts, 4 * 100);
  for (WheelCollider* w : car.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.force, kWeightShare, kWeightShare * 0.02f);
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_NEAR(hit.point.y, 0, 1e-5f);
  }
  EXPECT_NEAR(car.position().y, kRideHeight, 1e-3f);
  // Full throttle drives it on the scripted ground as on a real one.
  s.run(2, [&] { car.drive(800); });
  EXPECT_GT(car.forwardSpeed(), 3);
}

}  // namespace
}  // namespace skidpad::test
