// MoversWorld's tree of resting objects: thousands of props added one by one
// end up in a shallow tree, and rays and moved props still find the right
// objects after the rebuild.
#include "platform/physics/movers_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace skidpad {
namespace {

int depthOf(const btDbvtNode* node) {
  if (!node || node->isleaf()) return 0;
  return 1 + std::max(depthOf(node->childs[0]), depthOf(node->childs[1]));
}

struct PropField {
  PropField() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    // A floor under everything, as a level's ground is.
    addProp(floorShape, btVector3(0, -1, 0));
  }
  ~PropField() {
    for (auto& o : props) world.removeCollisionObject(o.get());
  }

  btCollisionObject& addProp(btCollisionShape& shape, const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    props.push_back(std::move(o));
    return *props.back();
  }
  // A row of posts 2 m apart along x, the way a level lines a road.
  void addPosts(int count, float z) {
    for (int i = 0; i < count; ++i) addProp(post, btVector3(2.0f * static_cast<float>(i), 1, z));
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.stepSimulation(1 / 60.0f, 0, 1 / 60.0f);
  }
  const btCollisionObject* hitDown(float x, float z) {
    btCollisionWorld::ClosestRayResultCallback ray(btVector3(x, 10, z), btVector3(x, -0.5f, z));
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit() ? ray.m_collisionObject : nullptr;
  }
  const btDbvt& resting() const { return broadphase.m_sets[1]; }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  MoversWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(5000, 1, 5000)};
  btBoxShape post{btVector3(0.2f, 1, 0.2f)};
  std::vector<std::unique_ptr<btCollisionObject>> props;
};

TEST(MoversWorldTest, ThousandsOfPropsRestInAShallowTree) {
  PropField field;
  field.addPosts(4000, 0);
  field.steps(3);
  ASSERT_EQ(field.resting().m_leaves, 4001);
  // Inserted one by one, the same posts make a chain over a hundred deep.
  EXPECT_LE(depthOf(field.resting().m_root), 2 * static_cast<int>(std::log2(4001.0)));

  // Props added later are built in once the tree has grown by half, and
  // Bullet's slow re-insertion does not undo the build in the steps after.
  field.addPosts(3000, 40);
  field.steps(200);
  ASSERT_EQ(field.resting().m_leaves, 7001);
  EXPECT_LE(depthOf(field.resting().m_root), 2 * static_cast<int>(std::log2(7001.0)));
}

TEST(MoversWorldTest, RaysFindPropsAfterTheRebuildAndAfterAMove) {
  PropField field;
  field.addPosts(500, 0);
  field.steps(3);
  ASSERT_EQ(field.resting().m_leaves, 501);
  const btCollisionObject* post = field.props[1 + 250].get();
  EXPECT_EQ(field.hitDown(500, 0), post);
  EXPECT_EQ(field.hitDown(501, 0), field.props[0].get());  // between posts: the floor

  // A prop moved by game code takes its new bound with it.
  btCollisionObject& moved = *field.props[1 + 250];
  moved.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(501, 1, 0)));
  field.world.updateSingleAabb(&moved);
  field.steps(3);
  EXPECT_EQ(field.hitDown(501, 0), &moved);
  EXPECT_EQ(field.hitDown(500, 0), field.props[0].get());
  EXPECT_EQ(field.resting().m_leaves, 501);
}

}  // namespace
}  // namespace skidpad
