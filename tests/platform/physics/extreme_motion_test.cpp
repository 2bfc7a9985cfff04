// Extreme motion: a car dropped from 200 m or driven at 250 km/h into a wall
// stops at the surface instead of passing through, on boxes and meshes; a
// body whose state stops being finite is put back at rest.
#include "platform/physics/physics_fixture.h"

#include "core/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace skidpad::test {
namespace {

// A thin slab (box) or a two-triangle square (mesh), `size` wide, centred
// on `at` and facing `normalAxis` (1: up, 2: along z).
void surface(PhysicsScene& s, bool mesh, Vec3 at, int normalAxis) {
  Object& o = s.e().createObject(mesh ? "MeshSurface" : "BoxSurface");
  o.transform().setPosition(at);
  const float h = 20;
  if (mesh) {
    auto& m = o.addComponent<MeshCollider>();
    if (normalAxis == 1)
      m.setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
    else
      m.setMesh({{-h, 0, 0}, {h, 0, 0}, {h, 2 * h, 0}, {-h, 2 * h, 0}}, {0, 1, 2, 0, 2, 3});
  } else {
    auto& b = o.addComponent<BoxCollider>();
    b.setSize(normalAxis == 1 ? Vec3(2 * h, 0.2f, 2 * h) : Vec3(2 * h, 2 * h, 0.2f));
    if (normalAxis == 2) b.setCenter({0, h, 0});
  }
}

// A 0.5 m crate, which moves more than its size in one step at these speeds.
Object& crate(PhysicsScene& s, Vec3 at) {
  Object& o = s.e().createObject("Crate");
  o.transform().setPosition(at);
  o.addComponent<Rigidbody>().setMass(50);
  o.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
  return o;
}

TEST(ExtremeMotion, ACrateAndACarDroppedFrom200MetresLandOnBoxAndMesh) {
  for (bool mesh : {false, true}) {
    for (bool isCar : {false, true}) {
      SCOPED_TRACE(std::string(isCar ? "car" : "crate") + " on " + (mesh ? "mesh" : "box"));
      PhysicsScene s;
      surface(s, mesh, {0, 0, 0}, 1);
      Transform& t = isCar ? s.car({0, 200, 0}).root->transform() : crate(s, {0, 200, 0}).transform();
      s.run(8);
      EXPECT_GT(t.position().y, isCar ? 0.1f : 0.0f);
      EXPECT_LT(t.position().y, 3.0f);
    }
  }
}

TEST(ExtremeMotion, ACrateAndACarAt250KmhStopAtAWallOfBoxOrMesh) {
  for (bool mesh : {false, true}) {
    for (bool isCar : {false, true}) {
      SCOPED_TRACE(std::string(isCar ? "car" : "crate") + " into " + (mesh ? "mesh" : "box"));
      PhysicsScene s;
      s.ground();
      surface(s, mesh, {0, 0, 40}, 2);
      Object& o = isCar ? *s.car().root : crate(s, {0, 0.25f, 0});
      s.run(0.1f);
      o.getComponent<Rigidbody>()->setVelocity({0, 0, 250 / 3.6f});
      s.run(1.5f);
      EXPECT_LT(o.transform().position().z, 40.0f);
    }
  }
}

TEST(ExtremeMotion, ABodyWhoseStateStopsBeingFiniteIsPutBackAtRest) {
  PhysicsScene s;
  s.ground();
  Object& o = s.e().createObject("Crate");
  o.transform().setPosition({0, 0.5f, 0});
  auto& body = o.addComponent<Rigidbody>();
  o.addComponent<BoxCollider>();
  s.run(0.5f);
  const Vec3 rested = o.transform().position();
  Log::clear();
  for (int i = 0; i < 3; ++i) {
    body.setVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    s.run(0.1f);
  }
  const Vec3 p = o.transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_LT(distance(p, rested), 0.1f);
  EXPECT_LT(body.velocity().magnitude(), 0.5f);
  int errors = 0;
  for (const LogLine& line : Log::lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace skidpad::test
