// Ray casts and line casts: the hit record, layer masks, triggers, the child
// collider of a body, height fields, and colliders moved since the last step.
#include "platform/physics/physics_fixture.h"

#include "core/physics/height_field_collider.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Builds small scenes and checks what ray and line casts report: which collider, where, and how
// far away. Walls are boxes 4 m wide and high and 1 m deep, so a ray along +z meets one 0.5 m
// before its centre. Each test fills a fresh scene, casts from in front, and compares the nearest
// accepted hit. Several tests then move or rescale a collider and cast again with no step between,
// so queries have to read current transforms.
BoxCollider& wall(PhysicsScene& s, const char* name, Vec3 at, int layer = 0, bool trigger = false) {
  Object& o = s.e().createObject(name);
  o.transform().setPosition(at);
  o.setLayer(layer);
  auto& box = o.addComponent<BoxCollider>();
  box.setSize({4, 4, 1});
  box.setIsTrigger(trigger);
  return box;
}

TEST(Raycast, HitRecordHasPointNormalDistanceAndCollider) {
  PhysicsScene s;
  BoxCollider& box = wall(s, "Wall", {0, 0, 10});
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out in metres: 10 - 0.5 = 9.5, not half
  // that.
  ASSERT_TRUE(s.world().raycast({0, 0, 0}, {0, 0, 2}, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(distance(hit.point, {0, 0, 9.5f}), 0, 1e-3f);
  EXPECT_NEAR(distance(hit.normal, {0, 0, -1}), 0, 1e-4f);
  EXPECT_EQ(hit.collider.get(), &box);
  EXPECT_EQ(hit.transform(), &box.transform());

  // A limit of 9 stops short of the face at 9.5. The record still holds the earlier hit here, so
  // the empty collider shows that a miss clears it.
  EXPECT_FALSE(s.world().raycast({0, 0, 0}, {0, 0, 1}, 9, kDefaultRaycastLayers, hit));
  EXPECT_FALSE(hit.collider);
  // A zero direction counts as a miss, as does the line cast of zero length at the end.
  EXPECT_FALSE(s.world().raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(s.world().linecast({0, 0, 0}, {0, 0, 9}, hit));
  ASSERT_TRUE(s.world().linecast({0, 0, 0}, {0, 0, 12}, hit));
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_FALSE(s.world().linecast({0, 0, 20}, {0, 0, 20}, hit));
}

TEST(Raycast, LayerMasksChooseWhatIsHit) {
  PhysicsScene s;
  BoxCollider& ignored = wall(s, "IgnoreRaycast", {0, 0, 5}, kIgnoreRaycastLayer);
  BoxCollider& eight = wall(s, "Eight", {0, 0, 10}, 8);
  BoxCollider& plain = wall(s, "Default", {0, 0, 15}, 0);
  struct Case {
    uint32_t mask;
    const Collider* expected;
  };
  // The walls stand in one line at z = 5, 10 and 15, so the expected one is the nearest whose
  // layer bit is in the mask. Taking bit 8 out of the default mask, for example, moves the hit
  // from 10 to 15.
  const Case cases[] = {
      {kDefaultRaycastLayers, &eight},
      {kAllLayers, &ignored},
      {kDefaultRaycastLayers & ~layerBit(8), &plain},
      {layerBit(0), &plain},
      {layerBit(8) | layerBit(0), &eight},
      {kNoLayers, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool found = s.world().raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit);
    EXPECT_EQ(found, c.expected != nullptr) << std::hex << c.mask;
    EXPECT_EQ(hit.collider.get(), c.expected) << std::hex << c.mask;
  }
}

TEST(Raycast, TriggersAreSeenOnlyWhenAsked) {
  PhysicsScene s;
  BoxCollider& zone = wall(s, "Zone", {0, 0, 5}, 0, true);
  BoxCollider& solid = wall(s, "Solid", {0, 0, 10});
  RaycastHit hit;
  // The trigger at z = 5 is nearer, but without the last argument the ray passes through it.
  ASSERT_TRUE(s.world().raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &solid);
  ASSERT_TRUE(s.world().raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit, QueryTriggers::Collide));
  EXPECT_EQ(hit.collider.get(), &zone);
}

TEST(Raycast, NamesTheChildColliderOfABodyAndFiltersItsLayer) {
  PhysicsScene s;
  Object& root = s.e().createObject("Truck");
  auto& body = root.addComponent<Rigidbody>();
  body.setIsKinematic(true);
  Object& cab = s.e().createObject("Cab", &root.transform());
  cab.transform().setLocalPosition({0, 0, 5});
  cab.setLayer(9);
  auto& cabBox = cab.addComponent<BoxCollider>();
  Object& bed = s.e().createObject("Bed", &root.transform());
  bed.transform().setLocalPosition({0, 0, 8});
  auto& bedBox = bed.addComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(s.world().raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.get(), &cabBox);
  EXPECT_EQ(hit.rigidbody(), &body);
  // The filter works on the child's own layer: the cab drops out while the bed, part of the same
  // body, is still hit.
  ASSERT_TRUE(s.world().raycast({0, 0, 0}, {0, 0, 1}, 100, ~layerBit(9), hit));
  EXPECT_EQ(hit.collider.get(), &bedBox);
  // The bed's box keeps its default size, 1 m deep: 8 - 0.5 = 7.5.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST(Raycast, HitsHeightFieldsAndStaticCollidersWhereTheyAreNow) {
  PhysicsScene s;
  Object& terrain = s.e().createObject("Terrain");
  // The field extends from its object's corner, so this offset puts the middle sample at x = z =
  // 0.
  terrain.transform().setPosition({-10, 0, -10});
  // 3 × 3 samples over 20 × 20 m: a 4 m peak in the middle.
  auto& field = terrain.addComponent<HeightFieldCollider>();
  field.setHeights(3, 3, {20, 4, 20}, {0, 0, 0, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(field.checkSettings(), "");
  RaycastHit hit;
  ASSERT_TRUE(s.world().raycast({0, 50, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 4, 1e-3f);
  EXPECT_EQ(hit.collider.get(), &field);
  // Halfway down the slope from the peak at x = 0 to the edge at x = 10: half of 4 m.
  ASSERT_TRUE(s.world().raycast({5, 50, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);

  BoxCollider& box = wall(s, "Box", {15, 0, 10});
  // At x = 15 the ray runs outside the field, which ends at x = 10, so only the box can answer.
  ASSERT_TRUE(s.world().raycast({15, 1, 0}, {0, 0, 1}, hit));
  box.transform().setPosition({15, 0, 20});
  ASSERT_TRUE(s.world().raycast({15, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
}

// A static collider follows moves of an ancestor and changes of scale, also
// after steps in which it stood still.
TEST(Raycast, StaticCollidersFollowTheirParentsAndTheirScale) {
  PhysicsScene s;
  Object& group = s.e().createObject("Props");
  BoxCollider& box = wall(s, "Box", {0, 0, 10});
  box.transform().setParent(&group.transform());
  RaycastHit hit;
  ASSERT_TRUE(s.world().raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  s.e().runFrame(0.1f);
  group.transform().setPosition({0, 0, 5});
  // Parent offset 5 plus local 10 puts the centre at 15 and the face at 14.5.
  ASSERT_TRUE(s.world().raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 14.5f, 1e-3f);
  s.e().runFrame(0.1f);
  // Three times the depth makes the half depth 1.5 m, so the face comes forward to 13.5.
  box.transform().setLocalScale({1, 1, 3});
  ASSERT_TRUE(s.world().raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.point.z, 13.5f, 1e-3f);
}

}  // namespace
}  // namespace skidpad::test
