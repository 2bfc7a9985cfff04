// Rigid bodies: gravity and ground contact, the pause, moving a body through
// its transform, kinematic bodies, centre of mass, forces and drag, and
// colliders given to a body or taken from it by a new parent.
#include "platform/physics/physics_fixture.h"

#include "core/physics/box_collider.h"
#include "core/physics/capsule_collider.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Drops, pushes and reparents rigid bodies in a fresh scene per case, then compares poses and
// velocities with values worked out by hand. Running the scene advances frames of 0.02 s and calls
// an optional callback for each one, which is how tests drive a car or slide a kinematic body.
// Tests that need clean motion switch gravity off instead of adding ground. Transforms and bodies
// are read and written in turn, so the tests also check that the two stay in agreement.
struct Ball {
  Object* object;
  Rigidbody* body;
};

// The sphere is centred on the object, so a ball at rest on the ground has its y equal to the
// radius.
Ball ball(PhysicsScene& s, Vec3 at, float radius = 0.5f) {
  Object& o = s.e().createObject("Ball");
  o.transform().setPosition(at);
  auto& body = o.addComponent<Rigidbody>();
  o.addComponent<SphereCollider>().setRadius(radius);
  return {&o, &body};
}

TEST(PhysicsBody, FallsUnderGravityAndComesToRestOnTheGround) {
  PhysicsScene s;
  s.ground();
  Ball b = ball(s, {0, 5, 0});
  // The position tolerance below has to absorb stepping: an integrator that updates velocity
  // before position ends g · t · dt / 2 = 0.049 m lower than the exact formula.
  s.run(0.5f);
  // Half a second of free fall: 5 - g/2 · 0.25.
  EXPECT_NEAR(b.object->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(b.body->velocity().y, -9.81f * 0.5f, 0.01f);
  s.run(3);
  EXPECT_NEAR(b.object->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(b.body->velocity().magnitude(), 0.05f);
}

TEST(PhysicsBody, EachShapeRestsOnTheGroundAtItsSize) {
  struct Case {
    const char* name;
    Vec3 scale;
    void (*shape)(Object&);
    // Height of the object's origin above the ground at rest, which is half the shape's vertical
    // extent after scaling. The scaled box gives 0.5 · 2 / 2 = 0.5; the upright capsule gives 1
    // because its height of 2 includes the caps; lying along x it rests on its radius.
    float restHeight;
  };
  const Case cases[] = {
      {"sphere", {1, 1, 1}, [](Object& o) { o.addComponent<SphereCollider>().setRadius(0.4f); }, 0.4f},
      {"box", {1, 1, 1}, [](Object& o) { o.addComponent<BoxCollider>().setSize({1, 2, 1}); }, 1},
      {"scaled box", {2, 2, 2}, [](Object& o) { o.addComponent<BoxCollider>().setSize({1, 0.5f, 1}); }, 0.5f},
      {"capsule", {1, 1, 1},
       [](Object& o) {
         auto& c = o.addComponent<CapsuleCollider>();
         c.setRadius(0.3f);
         c.setHeight(2);
       },
       1},
      {"lying capsule", {1, 1, 1},
       [](Object& o) {
         auto& c = o.addComponent<CapsuleCollider>();
         c.setRadius(0.3f);
         c.setHeight(2);
         c.setDirection(0);
       },
       0.3f},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    s.ground();
    Object& o = s.e().createObject(c.name);
    o.transform().setPosition({0, 3, 0});
    o.transform().setLocalScale(c.scale);
    o.addComponent<Rigidbody>();
    c.shape(o);
    s.run(3);
    EXPECT_NEAR(o.transform().position().y, c.restHeight, 0.02f) << c.name;
  }
}

TEST(PhysicsBody, ZeroTimeStepMovesNothing) {
  PhysicsScene s;
  s.ground();
  Ball b = ball(s, {0, 5, 0});
  TestCar car = s.car({10, kRideHeight, 0});
  s.run(0.5f, [&] { car.drive(800); });
  Vec3 ballAt = b.object->transform().position(), carAt = car.position();
  Vec3 ballSpeed = b.body->velocity();
  float rpm = car.rearLeft().rpm();
  s.e().clock().timeScale = 0;
  s.run(2, [&] { car.drive(800); });
  // Asks for a zero step directly, so that case is covered whether or not a paused frame makes
  // one.
  s.world().physicsStep(0);
  // Compared exactly, without a tolerance: a pause may not even add rounding drift, and the torque
  // applied during it may not spin the wheels.
  EXPECT_EQ(b.object->transform().position(), ballAt);
  EXPECT_EQ(car.position(), carAt);
  EXPECT_EQ(b.body->velocity(), ballSpeed);
  EXPECT_EQ(car.rearLeft().rpm(), rpm);
  // Resuming carries on from the same state.
  s.e().clock().timeScale = 1;
  s.run(0.1f);
  EXPECT_LT(b.object->transform().position().y, ballAt.y);
}

TEST(PhysicsBody, SettingTheTransformMovesTheBody) {
  PhysicsScene s;
  Ball b = ball(s, {0, 0, 0});
  b.body->setUseGravity(false);
  b.body->setVelocity({3, 0, 0});
  s.run(1);
  EXPECT_NEAR(b.object->transform().position().x, 3, 0.01f);
  // What a respawn does: pose back, motion stopped.
  b.object->transform().setPositionAndRotation({0, 2, -4}, Quat::euler(0, 90, 0));
  // Any of the 3 m/s left over would carry the body up to 1.5 m away before the check.
  b.body->setVelocity({0, 0, 0});
  b.body->setAngularVelocity({0, 0, 0});
  s.run(0.5f);
  EXPECT_NEAR(distance(b.object->transform().position(), {0, 2, -4}), 0, 1e-4f);
  EXPECT_NEAR(b.object->transform().forward().x, 1, 1e-4f);
  // Read from the body, not the transform, so it shows that the new pose reached the physics side.
  EXPECT_NEAR(b.body->worldCenterOfMass().z, -4, 1e-4f);
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  PhysicsScene s;
  s.ground();
  Object& pusher = s.e().createObject("Pusher");
  pusher.transform().setPosition({-3, 1, 0});
  auto& kinematic = pusher.addComponent<Rigidbody>();
  kinematic.setIsKinematic(true);
  pusher.addComponent<BoxCollider>().setSize({1, 2, 4});
  Ball b = ball(s, {0, 0.5f, 0});
  s.run(2, [&] { pusher.transform().translate({0.05f, 0, 0}, Space::World); });
  // 100 frames of 5 cm, no falling, and the ball ahead was shoved along.
  EXPECT_NEAR(pusher.transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(pusher.transform().position().y, 1, 1e-5f);
  // The pusher's front face ends at 2 + 0.5 = 2.5, which puts a touching ball's centre at 3. The
  // bound leaves some slack.
  EXPECT_GT(b.object->transform().position().x, 2.4f);
}

TEST(PhysicsBody, CenterOfMassComesFromTheCollidersUnlessSet) {
  PhysicsScene s;
  Object& o = s.e().createObject("Crate");
  auto& body = o.addComponent<Rigidbody>();
  body.setUseGravity(false);
  Object& part = s.e().createObject("Part", &o.transform());
  part.transform().setLocalPosition({0, 1, 0});
  part.addComponent<BoxCollider>();
  s.run(0.02f);
  // The crate has no collider of its own, so the centre is that of the child's box, 1 m up.
  EXPECT_NEAR(distance(body.centerOfMass(), {0, 1, 0}), 0, 1e-5f);
  body.setCenterOfMass({0, -0.5f, 0});
  s.run(0.02f);
  EXPECT_NEAR(distance(body.worldCenterOfMass(), {0, -0.5f, 0}), 0, 1e-5f);
  // Moving the centre of mass must not shift the object itself.
  EXPECT_NEAR(distance(o.transform().position(), {0, 0, 0}), 0, 1e-5f);
  // A push off the centre of mass turns the body; one through it does not.
  body.addForceAtPosition({0, 0, 100}, {0, 0.5f, 0}, ForceMode::Impulse);
  s.run(0.02f);
  // The push acts 1 m above the centre of mass at y = -0.5, and a +z force on an upward arm turns
  // the body about x.
  EXPECT_GT(std::fabs(body.angularVelocity().x), 0.1f);
  body.setAngularVelocity({0, 0, 0});
  body.addForce({0, 0, 100}, ForceMode::Impulse);
  s.run(0.02f);
  EXPECT_LT(body.angularVelocity().magnitude(), 1e-6f);
}

TEST(PhysicsBody, DragSlowsTheBody) {
  PhysicsScene s;
  Ball b = ball(s, {0, 0, 0});
  b.body->setUseGravity(false);
  b.body->setDrag(1);
  b.body->setVelocity({10, 0, 0});
  s.run(1);
  // Continuous drag leaves 10 / e = 3.68 m/s. Applied in steps, as 0.98 fifty times, it would
  // leave 3.64, still within the tolerance.
  EXPECT_NEAR(b.body->velocity().x, 10 * std::exp(-1.0f), 0.05f);
}

TEST(PhysicsBody, AColliderParentedUnderABodyJoinsItAndLeavesWithItsParent) {
  PhysicsScene s;
  s.ground();
  Ball crate = ball(s, {0, 4, 0});
  Object& leg = s.e().createObject("Leg");
  leg.transform().setPosition({6, 1, 0});
  leg.addComponent<BoxCollider>().setSize({0.5f, 2, 0.5f});
  // Lets the leg take part in a step as a static collider first, so the reparenting changes one
  // already in use.
  s.run(0.1f);
  // Hung under the ball, the leg is part of the body: it lands on its foot.
  leg.transform().setParent(&crate.object->transform(), false);
  leg.transform().setLocalPosition({0, -1.5f, 0});
  s.run(3);
  // The leg's centre hangs 1.5 m below the ball and its half height is 1 m, so the foot is 2.5 m
  // down.
  EXPECT_NEAR(crate.object->transform().position().y, 2.5f, 0.05f);
  // Set down beside it, the leg is a static prop again and the ball drops.
  leg.transform().setParent(nullptr, false);
  leg.transform().setPosition({6, 1, 0});
  s.run(2);
  EXPECT_NEAR(crate.object->transform().position().y, 0.5f, 0.05f);
  RaycastHit hit;
  // The leg's top is at 1 + 1 = 2; had it not returned here, the ray would go on to the ground at
  // 0.
  ASSERT_TRUE(s.world().raycast({6, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

}  // namespace
}  // namespace skidpad::test
