// TriggerTracker: overlaps found by contact tests after each step, sorted by
// collider serial so reports come in the same order every run, and their delivery.
#include "platform/physics/trigger_tracker.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/rigidbody.h"
#include "platform/physics/collision_proxy.h"

#include <algorithm>

namespace skidpad {

namespace {

// Contact tests gather raw collider pairs, which are put in serial order and stripped of repeats,
// then merged against the pairs remembered from the previous step. The differences become queued
// events, and a later delivery turns them into engine notifications. Removing a collider queues
// its exits directly and forgets its pairs. Handlers run only during delivery, never while pairs
// are being gathered or compared.
bool isTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

const CollisionProxy* proxyOf(const btCollisionObject* o) {
  return static_cast<const CollisionProxy*>(o->getUserPointer());
}

// Collects the colliders of one moving object that overlap triggers (or, for
// a moving trigger, anything) into `found`.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* mover, std::vector<std::pair<Collider*, Collider*>>& found)
      : moverIsTrigger(isTriggerObject(mover)), moverProxy(proxyOf(mover)), found(found) {
    // The mover must already be in a world, since its broadphase handle is dereferenced here.
    // Copying its group and mask makes the base class filter apply the mover's own collision
    // filtering instead of the callback's defaults.
    const btBroadphaseProxy* p = mover->getBroadphaseHandle();
    m_collisionFilterGroup = p->m_collisionFilterGroup;
    m_collisionFilterMask = p->m_collisionFilterMask;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy)) return false;
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!moverIsTrigger && !isTriggerObject(other)) return false;
    const CollisionProxy* p = proxyOf(other);
    // Colliders of one body do not report each other. Two colliders without a body both hold null
    // there, which must not count as sharing one.
    return p && moverProxy && !(p->body && p->body == moverProxy->body);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can report points that are still apart, so only real penetration counts; a distance
    // of exactly zero is no overlap.
    if (cp.getDistance() >= 0) return 0;
    const CollisionProxy* p0 = proxyOf(w0->getCollisionObject());
    const CollisionProxy* p1 = proxyOf(w1->getCollisionObject());
    Collider* c0 = p0 ? p0->colliderAt(index0) : nullptr;
    Collider* c1 = p1 ? p1->colliderAt(index1) : nullptr;
    if (c0 && c1 && c0 != c1) found.emplace_back(c0, c1);
    return 0;
  }

  bool moverIsTrigger;
  const CollisionProxy* moverProxy;
  std::vector<std::pair<Collider*, Collider*>>& found;
};

}  // namespace

void TriggerTracker::update(btCollisionWorld& world, const std::vector<btCollisionObject*>& movers) {
  touching_.clear();
  for (btCollisionObject* m : movers) {
    OverlapCallback callback(m, touching_);
    world.contactTest(m, callback);
  }
  found_.clear();
  for (auto [c0, c1] : touching_) {
    // Two moving triggers find each other once from each side, and one pair can yield several
    // contact points. With serials 7 and 3, both (7, 3) and (3, 7) become (3, 7) and collapse into
    // one entry below.
    if (c0->physicsSerial() > c1->physicsSerial()) std::swap(c0, c1);
    found_.push_back({c0->physicsSerial(), c1->physicsSerial(), Ref<Collider>(c0), Ref<Collider>(c1)});
  }
  // Sorting serves twice: std::unique drops only adjacent repeats, and the merge in queueChanges
  // needs both lists in ascending order.
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  queueChanges();
}

// Walks two sorted lists in step. With 1-4 and 2-5 remembered and 2-5 and 3-6 found, 1-4 queues an
// exit, 2-5 advances both sides silently, and 3-6 queues an enter.
void TriggerTracker::queueChanges() {
  // Ended overlaps first, then new ones, each in serial order.
  std::size_t i = 0, j = 0;
  std::vector<Event> enters;
  while (i < overlaps_.size() || j < found_.size()) {
    if (j == found_.size() || (i < overlaps_.size() && overlaps_[i] < found_[j])) {
      events_.push_back({overlaps_[i].a, overlaps_[i].b, false, false});
      ++i;
    } else if (i == overlaps_.size() || found_[j] < overlaps_[i]) {
      enters.push_back({found_[j].a, found_[j].b, true, false});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  events_.insert(events_.end(), enters.begin(), enters.end());
  overlaps_.swap(found_);
}

void TriggerTracker::colliderRemoved(const Collider& collider) {
  uint64_t serial = collider.physicsSerial();
  auto gone = [&](const Pair& p) { return p.first == serial || p.second == serial; };
  for (const Pair& p : overlaps_) {
    if (!gone(p)) continue;
    // The removed collider goes into slot a whatever its serial: removing 7 from pair 3-7 queues a
    // = 7, b = 3.
    bool firstLeft = p.first == serial;
    events_.push_back({firstLeft ? p.a : p.b, firstLeft ? p.b : p.a, false, true});
  }
  // Without this, the next update would miss the pair and queue a second exit.
  overlaps_.erase(std::remove_if(overlaps_.begin(), overlaps_.end(), gone), overlaps_.end());
}

void TriggerTracker::clear() {
  touching_.clear();
  overlaps_.clear();
  found_.clear();
  events_.clear();
}

void TriggerTracker::notifySide(Engine& engine, Collider& self, Collider& other, bool enter) {
  Object& own = self.object();
  Rigidbody* body = self.attachedRigidbody();
  Object* bodyObject = body ? &body->object() : nullptr;
  engine.notifyTrigger(own, other, enter);
  // The receivers' handlers may have destroyed either collider meanwhile.
  if (bodyObject && bodyObject != &own && self.alive() && other.alive() && bodyObject->alive())
    engine.notifyTrigger(*bodyObject, other, enter);
}

void TriggerTracker::deliver(Engine& engine) {
  if (events_.empty()) return;
  std::vector<Event> batch;
  // Handlers may remove colliders and so append to events_; looping over a separate batch keeps
  // the iteration valid.
  batch.swap(events_);
  for (Event& e : batch) {
    // Never report a destroyed collider, nor to one.
    if (!e.a || !e.b) continue;
    Collider& a = *e.a;
    Collider& b = *e.b;
    // The trigger's side hears first.
    bool bFirst = !e.onlyB && b.isTrigger() && !a.isTrigger();
    // If both or neither are triggers, a goes first, which for pairs queued by update is the lower
    // serial.
    Collider& first = bFirst ? b : a;
    Collider& second = bFirst ? a : b;
    if (e.onlyB) {
      notifySide(engine, b, a, e.enter);
      continue;
    }
    notifySide(engine, first, second, e.enter);
    if (e.a && e.b) notifySide(engine, second, first, e.enter);
  }
}

}  // namespace skidpad
