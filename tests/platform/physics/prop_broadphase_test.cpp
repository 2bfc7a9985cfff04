// PropBroadphase: thousands of props added in a batch end up in shallow trees,
// pairs and trees follow Bullet's own broadphase step by step, and rays and
// moved props still find the right objects.
#include "platform/physics/movers_world.h"
#include "platform/physics/prop_broadphase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace skidpad {
namespace {

int depthOf(const btDbvtNode* node) {
  if (!node || node->isleaf()) return 0;
  return 1 + std::max(depthOf(node->childs[0]), depthOf(node->childs[1]));
}

int shallow(int leaves) { return 2 * static_cast<int>(std::ceil(std::log2(leaves))); }

// A world of props, on our broadphase (batched) or on Bullet's own.
struct PropField {
  explicit PropField(bool ours)
      : broadphase(ours ? std::make_unique<PropBroadphase>() : std::make_unique<btDbvtBroadphase>()),
        props_(dynamic_cast<PropBroadphase*>(broadphase.get())),
        world(&dispatcher, broadphase.get(), &solver, &config) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
  }
  ~PropField() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : props) world.removeCollisionObject(o.get());
  }

  void begin() {
    if (props_) props_->beginBatch();
  }
  void end() {
    if (props_) props_->endBatch();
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
    begin();
    for (int i = 0; i < count; ++i) addProp(post, btVector3(2.0f * static_cast<float>(i), 1, z));
    end();
  }
  btRigidBody& addCrate(const btVector3& at) {
    btVector3 inertia;
    crate.calculateLocalInertia(20, inertia);
    auto body = std::make_unique<btRigidBody>(20, nullptr, &crate, inertia);
    body->setWorldTransform(btTransform(btQuaternion(0.1f, 0.2f, 0.3f), at));
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return *bodies.back();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.stepSimulation(1 / 60.0f, 0, 1 / 60.0f);
  }
  const btCollisionObject* hitDown(float x, float z) {
    btCollisionWorld::ClosestRayResultCallback ray(btVector3(x, 10, z), btVector3(x, -0.5f, z));
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit() ? ray.m_collisionObject : nullptr;
  }
  const btDbvt& moving() const { return broadphase->m_sets[0]; }
  const btDbvt& resting() const { return broadphase->m_sets[1]; }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btDbvtBroadphase> broadphase;
  PropBroadphase* props_;
  btSequentialImpulseConstraintSolver solver;
  MoversWorld world;
  btBoxShape floorShape{btVector3(5000, 1, 5000)};
  btBoxShape post{btVector3(0.2f, 1, 0.2f)};
  btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btCollisionObject>> props;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

TEST(PropBroadphaseTest, ThousandsOfPropsStayInShallowTrees) {
  PropField field(true);
  field.addProp(field.floorShape, btVector3(0, -1, 0));
  field.addPosts(4000, 0);
  EXPECT_LE(depthOf(field.moving().m_root), shallow(4001));
  field.steps(3);
  ASSERT_EQ(field.resting().m_leaves, 4001);
  EXPECT_EQ(field.moving().m_leaves, 0);
  EXPECT_LE(depthOf(field.resting().m_root), shallow(4001));

  // A second batch comes to rest the same way.
  field.addPosts(3000, 40);
  field.steps(3);
  ASSERT_EQ(field.resting().m_leaves, 7001);
  EXPECT_LE(depthOf(field.resting().m_root), shallow(7001));

  // A few posts moved by game code rest again one by one, and Bullet's slow
  // re-insertion of resting leaves after that does not deepen the tree.
  for (int i = 1; i <= 3; ++i) field.world.updateSingleAabb(field.props[i].get());
  field.steps(3);
  EXPECT_EQ(field.broadphase->m_fixedleft, 0);  // no re-insertion work left for the steps after
  field.steps(200);
  ASSERT_EQ(field.resting().m_leaves, 7001);
  EXPECT_LE(depthOf(field.resting().m_root), shallow(7001));

  // One by one, the same posts on Bullet's own broadphase make a chain.
  PropField bullet(false);
  bullet.addProp(bullet.floorShape, btVector3(0, -1, 0));
  bullet.addPosts(4000, 0);
  EXPECT_GT(depthOf(bullet.moving().m_root), 4 * shallow(4001));
}

// Sweepers (kinematic boxes moved each step) cross a field of posts that
// grows in two batches; then a group of posts moves and comes to rest again.
struct Sweep {
  explicit Sweep(bool ours) : field(ours) {}

  btCollisionObject& addSweeper(const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&field.crate);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    field.world.addCollisionObject(o.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    field.props.push_back(std::move(o));
    sweepers.push_back(field.props.back().get());
    return *sweepers.back();
  }
  void posts(int count, float z0) {
    for (int i = 0; i < count; ++i)
      field.addProp(field.post, btVector3(static_cast<float>(i % 20) * 1.3f, 1, z0 + static_cast<float>(i / 20) * 1.1f));
  }
  void step(int moving) {
    for (int i = 0; i < moving; ++i) {
      btTransform t = sweepers[i]->getWorldTransform();
      t.getOrigin() += btVector3(0.37f, 0, 0.05f * static_cast<float>(i));
      sweepers[i]->setWorldTransform(t);
      field.world.updateSingleAabb(sweepers[i]);
    }
    field.steps(1);
  }

  // The pairs whose bounds overlap, which trees hold whom, and each bound.
  struct State {
    std::set<std::pair<int, int>> pairs;
    std::vector<int> stages;
    std::vector<btDbvtVolume> bounds;
  };
  State state() const {
    State s;
    auto& array = field.broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
      auto* a = static_cast<btDbvtProxy*>(array[i].m_pProxy0);
      auto* b = static_cast<btDbvtProxy*>(array[i].m_pProxy1);
      if (Intersect(a->leaf->volume, b->leaf->volume)) s.pairs.insert({a->m_uniqueId, b->m_uniqueId});
    }
    for (auto& o : field.props) {
      auto* p = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
      s.stages.push_back(p->stage);
      s.bounds.push_back(p->leaf->volume);
    }
    return s;
  }

  PropField field;
  std::vector<btCollisionObject*> sweepers;
};

void expectSame(const Sweep::State& a, const Sweep::State& b, int step) {
  ASSERT_EQ(a.pairs, b.pairs) << "step " << step;
  ASSERT_EQ(a.stages, b.stages) << "step " << step;
  for (std::size_t i = 0; i < a.bounds.size(); ++i)
    ASSERT_EQ(std::memcmp(&a.bounds[i], &b.bounds[i], sizeof(btDbvtVolume)), 0) << "object " << i << " step " << step;
}

TEST(PropBroadphaseTest, PairsAndTreesFollowBulletsOwnBroadphase) {
  Sweep ours(true), bullet(false);
  int step = 0;
  auto run = [&](int steps, int moving) {
    for (int i = 0; i < steps; ++i, ++step) {
      ours.step(moving);
      bullet.step(moving);
      expectSame(ours.state(), bullet.state(), step);
    }
  };
  for (Sweep* s : {&ours, &bullet}) {
    s->field.begin();
    s->field.addProp(s->field.floorShape, btVector3(0, -1, 0));
    s->posts(300, 0);
    for (int i = 0; i < 6; ++i) s->addSweeper(btVector3(0.4f, 1.2f, 1.1f * static_cast<float>(i) + 0.3f));
    s->field.end();
  }
  ASSERT_EQ(ours.field.broadphase->m_newpairs, bullet.field.broadphase->m_newpairs);
  expectSame(ours.state(), bullet.state(), step);
  ASSERT_FALSE(ours.state().pairs.empty());
  run(12, 6);
  for (Sweep* s : {&ours, &bullet}) {
    s->field.begin();
    s->posts(200, 4);
    s->addSweeper(btVector3(2, 1.2f, 5));
    s->field.end();
  }
  ASSERT_EQ(ours.field.broadphase->m_newpairs, bullet.field.broadphase->m_newpairs);
  run(12, 7);
  // Game code shifts 70 posts on two steps running; they rest again together.
  for (int shift = 0; shift < 2; ++shift) {
    for (Sweep* s : {&ours, &bullet})
      for (int i = 1; i <= 70; ++i) {
        btCollisionObject& post = *s->field.props[i];
        btTransform t = post.getWorldTransform();
        t.getOrigin() += btVector3(0, 0, 0.2f);
        post.setWorldTransform(t);
        s->field.world.updateSingleAabb(&post);
      }
    run(1, 7);
  }
  run(20, 7);
  EXPECT_EQ(ours.field.resting().m_leaves, bullet.field.resting().m_leaves);
  EXPECT_LE(depthOf(ours.field.resting().m_root), shallow(ours.field.resting().m_leaves));
}

TEST(PropBroadphaseTest, RaysFindPropsInABatchAndAfterAMove) {
  PropField field(true);
  field.begin();
  btCollisionObject& floor = field.addProp(field.floorShape, btVector3(0, -1, 0));
  for (int i = 0; i < 500; ++i) field.addProp(field.post, btVector3(2.0f * static_cast<float>(i), 1, 0));
  // A ray during a batch ends it first and sees everything made so far.
  EXPECT_EQ(field.hitDown(500, 0), field.props[1 + 250].get());
  field.addProp(field.post, btVector3(-4, 1, 0));
  field.end();
  EXPECT_EQ(field.hitDown(-4, 0), field.props.back().get());
  field.steps(3);
  EXPECT_EQ(field.hitDown(501, 0), &floor);

  // A prop moved by game code takes its new bound with it.
  btCollisionObject& moved = *field.props[1 + 250];
  moved.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(501, 1, 0)));
  field.world.updateSingleAabb(&moved);
  field.steps(3);
  EXPECT_EQ(field.hitDown(501, 0), &moved);
  EXPECT_EQ(field.hitDown(500, 0), &floor);
  EXPECT_EQ(field.resting().m_leaves, 502);

  // Removing a prop that is still waiting in a batch leaves no trace.
  field.begin();
  btCollisionObject& brief = field.addProp(field.post, btVector3(-8, 1, 0));
  field.world.removeCollisionObject(&brief);
  field.props.pop_back();
  field.end();
  EXPECT_EQ(field.hitDown(-8, 0), &floor);
  field.steps(3);
  EXPECT_EQ(field.moving().m_leaves + field.resting().m_leaves, 502);
}

}  // namespace
}  // namespace skidpad
