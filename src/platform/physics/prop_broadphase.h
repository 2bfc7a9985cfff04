// PropBroadphase: Bullet's two-tree bound broadphase, kept shallow when a
// level adds thousands of props at once or they come to rest together.
// Bullet inserts one leaf at a time next to the nearest centre, so props
// placed in rows turn into chains hundreds deep, and every insert, removal,
// ray and moving bound walks them. Here a batch of new objects, and a large
// group of objects moving to the resting tree, join their tree by a balanced
// rebuild instead. Which objects pair, with which bounds, and which tree
// holds each object at each step stay Bullet's; only the shape of the trees
// differs, and with it the order in which one search meets its pairs.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace skidpad {

class PropBroadphase : public btDbvtBroadphase {
 public:
  // Objects created between these calls wait outside the trees; endBatch()
  // builds them in and finds their pairs in creation order. Any other use of
  // the broadphase ends a batch first.
  void beginBatch();
  void endBatch();

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  // Bullet's pass, after moving a large group of objects that stayed put
  // into the resting tree at once (Bullet would move them one by one).
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

  // Frees every proxy and both trees at once, leaving the broadphase as
  // destroying each proxy would (object numbering and steps go on). Only
  // when no pairs are left; the proxies' objects must forget their handles.
  void dropAll();

 private:
  // Moves every object of a stage list into the resting tree.
  void settle(int stage);

  bool batching_ = false;
  std::vector<btDbvtProxy*> pending_;
};

}  // namespace skidpad
