// PropBroadphase: batched creation and group settling for Bullet's bound
// trees, which are rebuilt balanced (bound_tree.h).
#include "platform/physics/prop_broadphase.h"

#include "core/assert.h"
#include "platform/physics/bound_tree.h"

#include <algorithm>

namespace skidpad {

namespace {

// Below this many objects Bullet's own one-by-one moves are cheap enough.
constexpr int kGroup = 64;

// The pairs Bullet's createProxy finds for a new object: every object whose
// bound it overlaps that existed when it was created.
struct NewPairs : btDbvt::ICollide {
  NewPairs(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) : broadphase(broadphase), proxy(proxy) {}
  void Process(const btDbvtNode* n) override {
    auto* other = static_cast<btDbvtProxy*>(n->data);
    // Batch members are numbered in creation order and come after everything else.
    if (other->m_uniqueId >= proxy.m_uniqueId) return;
    broadphase.m_paircache->addOverlappingPair(other, &proxy);
    ++broadphase.m_newpairs;
  }
  btDbvtBroadphase& broadphase;
  btDbvtProxy& proxy;
};

}  // namespace

void PropBroadphase::beginBatch() {
  SKIDPAD_ASSERT(!batching_, "batches do not nest");
  batching_ = true;
}

void PropBroadphase::endBatch() {
  batching_ = false;
  if (pending_.empty()) return;
  NodePool pool;
  std::vector<btDbvtNode*> leaves;
  takeApart(m_sets[0], leaves, pool);
  for (btDbvtProxy* p : pending_) leaves.push_back(p->leaf);
  buildBalanced(m_sets[0], leaves, pool);
  // In creation order, each against the moving tree and then the resting
  // one, as Bullet's createProxy searches them.
  for (btDbvtProxy* p : pending_) {
    NewPairs pairs(*this, *p);
    m_sets[0].collideTV(m_sets[0].m_root, p->leaf->volume, pairs);
    m_sets[1].collideTV(m_sets[1].m_root, p->leaf->volume, pairs);
  }
  pending_.clear();
}

btBroadphaseProxy* PropBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                               void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  if (!batching_)
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
  // With both trees hidden Bullet makes the new leaf a root of its own and
  // finds no pairs; the leaf is taken out again until the batch ends.
  btDbvtNode* roots[2] = {m_sets[0].m_root, m_sets[1].m_root};
  m_sets[0].m_root = m_sets[1].m_root = nullptr;
  auto* proxy =
      static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
  m_sets[0].m_root = roots[0];
  m_sets[1].m_root = roots[1];
  --m_sets[0].m_leaves;
  pending_.push_back(proxy);
  return proxy;
}

void PropBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (batching_) endBatch();
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void PropBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
  if (batching_) endBatch();
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void PropBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
  if (batching_) endBatch();
  btDbvtBroadphase::rayTest(from, to, callback, aabbMin, aabbMax);
}

void PropBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  if (batching_) endBatch();
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void PropBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  if (batching_) endBatch();
  // Bullet's pass moves the objects of the next stage list, those that have
  // not moved for a full round of stages, into the resting tree.
  const int next = (m_stageCurrent + 1) % STAGECOUNT;
  int count = 0;
  for (btDbvtProxy* p = m_stageRoots[next]; p; p = p->links[1]) ++count;
  // A rebuild costs about what Bullet's moves into a tree of eight times the group do.
  if (count >= kGroup && 8 * count >= m_sets[1].m_leaves) settle(next);
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  // After each move into the resting tree Bullet would re-insert its leaves
  // one by one for about a hundred steps: work on every step, and it undoes
  // the balanced build.
  if (m_sets[1].m_leaves >= kGroup) m_fixedleft = 0;
}

void PropBroadphase::dropAll() {
  if (batching_) endBatch();
  SKIDPAD_ASSERT(m_paircache->getNumOverlappingPairs() == 0, "dropAll leaves no pair behind");
  for (btDbvtProxy*& list : m_stageRoots) {
    for (btDbvtProxy* p = list; p;) {
      btDbvtProxy* next = p->links[1];
      btAlignedFree(p);
      p = next;
    }
    list = nullptr;
  }
  for (btDbvt& tree : m_sets) {
    // Where Bullet's incremental pass goes next stays as it was.
    const unsigned path = tree.m_opath;
    tree.clear();
    tree.m_opath = path;
    tree.m_leaves = 0;
  }
  m_needcleanup = true;
}

void PropBroadphase::settle(int stage) {
  // The list moves as Bullet moves it, each object put at the head of the
  // resting list, and each bound becomes the object's exact one.
  for (btDbvtProxy* p = m_stageRoots[stage]; p;) {
    btDbvtProxy* next = p->links[1];
    p->leaf->volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
    p->stage = STAGECOUNT;
    p->links[0] = nullptr;
    p->links[1] = m_stageRoots[STAGECOUNT];
    if (p->links[1]) p->links[1]->links[0] = p;
    m_stageRoots[STAGECOUNT] = p;
    p = next;
  }
  m_stageRoots[stage] = nullptr;
  NodePool pool;
  std::vector<btDbvtNode*> moving, resting;
  takeApart(m_sets[0], moving, pool);
  takeApart(m_sets[1], resting, pool);
  auto settled = std::stable_partition(moving.begin(), moving.end(), [](const btDbvtNode* n) {
    return static_cast<const btDbvtProxy*>(n->data)->stage != STAGECOUNT;
  });
  resting.insert(resting.end(), settled, moving.end());
  moving.erase(settled, moving.end());
  buildBalanced(m_sets[0], moving, pool);
  buildBalanced(m_sets[1], resting, pool);
  m_needcleanup = true;
}

}  // namespace skidpad
