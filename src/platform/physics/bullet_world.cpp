// BulletWorld: registration of the physics components, the structure and
// transform sync with the scene, the physics step and ray casts.
#include "platform/physics/bullet_world.h"

#include "core/engine/engine.h"
#include "core/log.h"
#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/movers_world.h"
#include "platform/physics/ray_callbacks.h"

#include <algorithm>
#include <unordered_map>

namespace skidpad {

namespace {

// Rays longer than this are cut here; float precision suffers beyond it.
constexpr float kMaxRayLength = 10000;

// Takes position and rotation without scale; scale goes into the shape instead, through
// `buildShape`, since a Bullet transform here is meant to stay rigid.
btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }

// Bullet's filter groups, and no pairs between parts of the same body.
struct PairFilter : btOverlapFilterCallback {
  // Both groups must accept each other, so one side's mask is enough to reject a pair. The user
  // pointers are read as `CollisionProxy`, so an object added to this world must carry one or
  // null.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    auto* a = static_cast<const CollisionProxy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<const CollisionProxy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // The test on `a->body` keeps two objects without a body from counting as parts of the same
    // one, since null equals null.
    return !(a && b && a->body && a->body == b->body);
  }
};

}  // namespace

// Members are built in the order the header declares them, not the order listed here. `world_`
// keeps raw pointers to the configuration, dispatcher, broadphase and solver, so they must stay
// declared before it; they are then also destroyed after it.
BulletWorld::BulletWorld(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<PropBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<MoversWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      ground_(std::make_unique<WorldGroundCast>(*world_)) {
  // Installed before the first object is added, so no pair can form unfiltered. The cache keeps a
  // raw pointer that `pairFilter_` owns.
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Only moving objects get new bounds each step (MoversWorld); static
  // colliders that are moved update theirs where they are moved.
  world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // The components are told first, while their bodies and records still exist. Own objects go
  // next, because removing a satellite reaches into its body's list, and the bodies go last.
  for (auto& b : bodies_) b->owner().worldClosed();
  for (auto& r : colliders_)
    if (r->collider) r->collider->worldClosed();
  for (WheelCollider* w : wheels_) w->worldClosed();
  for (auto& r : colliders_) removeOwnObject(*r);
  bodies_.clear();
}

// ---------------------------------------------------------------------------
// Registration

void BulletWorld::attach(Rigidbody& body) {
  auto b = std::make_unique<BulletBody>(body, *world_);
  // The component gets a raw pointer, which stays valid when `bodies_` grows because the vector
  // holds the bodies through unique_ptr.
  body.bindBody(b.get());
  bodies_.push_back(std::move(b));
  // Colliders attached earlier may sit below the new body, so the next rebuild has to look at the
  // whole list and not just at `recordsToCheck_`.
  bodiesChanged_ = true;
  structureDirty_ = true;
}

void BulletWorld::detach(Rigidbody& body) {
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return &b->owner() == &body; });
  if (it == bodies_.end()) return;
  BulletBody* b = it->get();
  // Records let go of the body before it is destroyed, otherwise their `body` pointers would
  // dangle.
  for (auto& r : colliders_) {
    if (r->body != b) continue;
    leaveBody(*r);
    // Without this, a collider with no other body above it would match its cleared record (no
    // body, not in a compound), and `restructure` would return early and leave it without a
    // collision object.
    r->dirty = true;
  }
  unbind(*b);
  bodies_.erase(it);
  bodiesChanged_ = true;
  structureDirty_ = true;
}

void BulletWorld::leaveBody(ColliderRecord& r) {
  // Must come before `body` is cleared, as the removal uses it to find the satellite entry.
  removeOwnObject(r);
  r.body = nullptr;
  r.inCompound = false;
}

void BulletWorld::unbind(BulletBody& b) {
  // Clears the last ground contact, so the wheels don't go on reporting a hit that belonged to the
  // departing body.
  for (WheelCollider* w : b.wheels()) {
    w->simulation().grounded = false;
    w->simulation().hit = WheelHit{};
  }
  b.owner().bindBody(nullptr);
}

void BulletWorld::changed(Rigidbody& body) {
  // A component that is not bound to a body is ignored. The cast holds because this class binds
  // nothing but `BulletBody` objects.
  if (auto* b = static_cast<BulletBody*>(body.body())) {
    b->needsRebuild = true;
    structureDirty_ = true;
  }
}

void BulletWorld::attach(Collider& collider) {
  if (colliderIndex_.count(&collider)) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = &collider;
  // Serials come from one rising counter shared with the wheels. They give the attach order that
  // later sorting relies on; a collider attached again gets a new, higher one.
  collider.setPhysicsSerial(nextSerial_++);
  colliderIndex_[&collider] = r.get();
  recordsToCheck_.push_back(r.get());
  colliders_.push_back(std::move(r));
  structureDirty_ = true;
}

void BulletWorld::detach(Collider& collider) {
  ColliderRecord* r = recordOf(collider);
  if (!r) return;
  triggers_.colliderRemoved(collider);
  if (r->inCompound && r->body) {
    // The compound keeps its shape until the next rebuild, so the body must forget the collider
    // now, or a hit in between could lead to a component that is gone.
    r->body->dropChild(collider);
    r->body->needsRebuild = true;
  }
  // Runs while `r->body` is still set, so that a satellite also leaves its body's list. For a
  // compound child there is no own object and it does nothing.
  removeOwnObject(*r);
  colliderIndex_.erase(&collider);
  // The record leaves the list later, with others, which keeps removal
  // constant-time and the list in attach order.
  r->collider = nullptr;
  r->body = nullptr;
  r->inCompound = false;
  ++deadRecords_;
  structureDirty_ = true;
}

void BulletWorld::changed(Collider& collider) {
  if (ColliderRecord* r = recordOf(collider)) {
    // The body and placement may be the same as before, for example after a size change; the flag
    // makes `restructure` redo the collider anyway. Repeated changes may queue the record twice,
    // and the rebuild removes duplicates.
    r->dirty = true;
    recordsToCheck_.push_back(r);
    structureDirty_ = true;
  }
}

void BulletWorld::attach(WheelCollider& wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), &wheel) != wheels_.end()) return;
  wheel.setPhysicsSerial(nextSerial_++);
  wheels_.push_back(&wheel);
  structureDirty_ = true;
}

void BulletWorld::detach(WheelCollider& wheel) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
  // Bodies hold raw wheel pointers that last until the next `assignWheels`. If the body were
  // detached before then, `unbind` would write through a dangling one.
  for (auto& b : bodies_) {
    auto& ws = b->wheels();
    ws.erase(std::remove(ws.begin(), ws.end(), &wheel), ws.end());
  }
  structureDirty_ = true;
}

void BulletWorld::objectReparented(Object& object) {
  // Colliders at and below it may belong to another body now, and wheels
  // are given to bodies at each rebuild.
  std::vector<Transform*> open{&object.transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    for (Collider* c : t->object().getComponents<Collider>())
      if (ColliderRecord* r = recordOf(*c)) {
        // The record is not marked dirty: if the nearest body is still the same, `restructure`
        // leaves the collider alone.
        recordsToCheck_.push_back(r);
        structureDirty_ = true;
      }
    if (t->object().getComponent<WheelCollider>()) structureDirty_ = true;
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
}

void BulletWorld::sceneUnloading(Scene& scene) {
  // A scene change usually takes every physics object with it; then the world
  // is emptied at once rather than one collider at a time as each goes.
  auto inScene = [&](const Component& c) { return c.object().scene() == &scene; };
  // A single component from another scene is enough to give up the shortcut; the components of the
  // unloading scene are then left to their own detach calls.
  for (auto& b : bodies_)
    if (!inScene(b->owner())) return;
  for (auto& r : colliders_)
    if (r->collider && !inScene(*r->collider)) return;
  for (WheelCollider* w : wheels_)
    if (!inScene(*w)) return;
  dropAll();
}

void BulletWorld::dropAll() {
  // Bodies go as their own detach takes them, with their riding colliders.
  for (auto& r : colliders_)
    if (r->body) leaveBody(*r);
  for (auto& b : bodies_) unbind(*b);
  bodies_.clear();
  // The static objects that are left hold no pairs with each other.
  triggers_.clear();
  // The bulk path drops the broadphase's proxies without visiting pairs, so it is taken only when
  // no pair is left that could refer to them. Otherwise the loop further down removes the objects
  // one by one.
  if (broadphase_->getOverlappingPairCache()->getNumOverlappingPairs() == 0) {
    for (auto& r : colliders_)
      if (r->object) {
        // With no handle and an index of -1, the later `removeCollisionObject` call finds no proxy
        // to destroy and no slot to vacate, so it is cheap.
        r->object->setBroadphaseHandle(nullptr);
        r->object->setWorldArrayIndex(-1);
      }
    world_->getCollisionObjectArray().clear();
    broadphase_->dropAll();
  }
  // Needed after the bulk path too: it brings `triggerObjects_` down and frees each object before
  // its shape.
  for (auto& r : colliders_) removeOwnObject(*r);
  // Components that detach after this find no record and return without touching the world.
  colliders_.clear();
  colliderIndex_.clear();
  recordsToCheck_.clear();
  deadRecords_ = 0;
  wheels_.clear();
  bodyAt_.clear();
}

BulletWorld::ColliderRecord* BulletWorld::recordOf(const Collider& c) {
  auto it = colliderIndex_.find(&c);
  return it == colliderIndex_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------
// Structure

BulletBody* BulletWorld::bodyAbove(const Component& c) const {
  // Relies on `bodyAt_`, which is refreshed at the start of a structure rebuild; at other times it
  // may name bodies that are gone. The walk starts at the component's own transform, so with
  // nested bodies the nearest wins.
  if (bodyAt_.empty()) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto it = bodyAt_.find(t); it != bodyAt_.end()) return it->second;
  return nullptr;
}

// Expects `r.body` to be decided already, since it selects the kind, flags and filter group. The
// record must hold no object at this point.
void BulletWorld::placeOwnObject(ColliderRecord& r) {
  Collider& c = *r.collider;
  const Transform& t = c.transform();
  // Kept so that `moveStatics` can tell a plain move from a change of scale, which needs a new
  // shape.
  r.scale = t.lossyScale();
  r.shape = buildShape(c, r.scale);
  // A collider that yields no shape keeps a record without an object, which is why other methods
  // test `object` before using it.
  if (!r.shape.shape) return;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(r.shape.shape.get());
  object->setFriction(c.friction());
  object->setRestitution(c.bounciness());
  r.proxy = CollisionProxy{};
  r.proxy.kind = r.body ? CollisionProxy::Kind::Satellite : CollisionProxy::Kind::Static;
  r.proxy.body = r.body;
  r.proxy.collider = &c;
  // The proxy lives inside the heap-allocated record, so this address stays valid while
  // `colliders_` grows.
  object->setUserPointer(&r.proxy);
  int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  int group, mask;
  btTransform pose = poseOf(t) * r.shape.offset;
  if (r.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The body can carry this object along at any moment, so it must not fall asleep by itself.
    object->forceActivationState(DISABLE_DEACTIVATION);
    // Without rotation, a body at x = 10 and a collider at x = 12 give a relative x of 2; once the
    // body is at 15, `moveSatellites` puts the object at 17.
    r.relative = r.body->objectFrame().inverse() * pose;
    group = btBroadphaseProxy::KinematicFilter;
    mask = btBroadphaseProxy::AllFilter;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    group = btBroadphaseProxy::StaticFilter;
    // Clearing the static bit from the mask keeps static objects from pairing with each other,
    // while bodies and satellites still meet them.
    mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  }
  object->setCollisionFlags(flags);
  object->setWorldTransform(pose);
  if (!r.body) {
    // Placed at the transform's pose: from now on only a move brings it back.
    c.transform().reportMoves();
    c.transform().clearChanged();
  }
  if (c.isTrigger()) ++triggerObjects_;
  world_->addCollisionObject(object.get(), group, mask);
  if (r.body) r.body->satellites().push_back({object.get(), r.relative});
  r.object = std::move(object);
}

void BulletWorld::removeOwnObject(ColliderRecord& r) {
  if (!r.object) return;
  if (r.body) {
    auto& s = r.body->satellites();
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& x) { return x.object == r.object.get(); }), s.end());
  }
  // The object leaves the world before it is freed, and is freed before the shape it points to.
  world_->removeCollisionObject(r.object.get());
  // Reads the flag the object was created with, not the collider's current `isTrigger`, which may
  // have changed since; otherwise the count would drift.
  if (r.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) --triggerObjects_;
  r.object.reset();
  r.shape = BuiltShape{};
}

void BulletWorld::restructure(ColliderRecord& r) {
  const Collider& c = *r.collider;
  BulletBody* target = bodyAbove(c);
  // Triggers and non-convex colliders below a body become satellites with their own object.
  bool compound = target && !c.isTrigger() && isConvexCollider(c);
  if (!r.dirty && r.body == target && r.inCompound == compound) return;
  // The old body's compound still contains this collider, so it has to be rebuilt even when the
  // collider moves to another body.
  if (r.inCompound && r.body) r.body->needsRebuild = true;
  // Must run before `r.body` is replaced, or the satellite entry would be searched for in the
  // wrong body.
  removeOwnObject(r);
  r.body = target;
  r.inCompound = compound;
  if (compound)
    target->needsRebuild = true;
  else
    placeOwnObject(r);
  r.dirty = false;
}

void BulletWorld::rebuildStructure() {
  structureDirty_ = false;
  // Bodies are few and colliders many: a lookup per ancestor, not a
  // component search on each.
  bodyAt_.clear();
  // If two bodies share a transform, `emplace` keeps the one attached first.
  for (auto& b : bodies_) bodyAt_.emplace(&b->transform(), b.get());
  // Where each collider belongs now: in a body's compound, riding on a body,
  // or static. Records are visited in attach order, the order Bullet is given
  // new objects in, and those objects join its trees together at the end.
  broadphase_->beginBatch();
  if (bodiesChanged_) {
    for (auto& r : colliders_)
      if (r->collider) restructure(*r);
  } else {
    // Serials follow attach order, and a record has one of its own.
    std::erase_if(recordsToCheck_, [](ColliderRecord* r) { return !r->collider; });
    std::sort(recordsToCheck_.begin(), recordsToCheck_.end(), [](ColliderRecord* a, ColliderRecord* b) {
      return a->collider->physicsSerial() < b->collider->physicsSerial();
    });
    recordsToCheck_.erase(std::unique(recordsToCheck_.begin(), recordsToCheck_.end()), recordsToCheck_.end());
    for (ColliderRecord* r : recordsToCheck_) restructure(*r);
  }
  broadphase_->endBatch();
  bodiesChanged_ = false;
  // Cleared before the purge below, which frees records this list may still point to.
  recordsToCheck_.clear();
  // Purging waits until more than half are dead, which spreads its cost over many removals: of 100
  // records, 50 dead ones stay, and the 51st triggers it.
  if (2 * deadRecords_ > colliders_.size()) {
    std::erase_if(colliders_, [](auto& r) { return !r->collider; });
    deadRecords_ = 0;
  }
  // Compounds are rebuilt from every record of their body.
  if (std::none_of(bodies_.begin(), bodies_.end(), [](auto& b) { return b->needsRebuild; })) {
    assignWheels();
    return;
  }
  std::unordered_map<BulletBody*, std::vector<Collider*>> solids;
  // `colliders_` is in attach order, so the children of each compound are as well.
  for (auto& r : colliders_)
    if (r->inCompound && r->body && r->body->needsRebuild) solids[r->body].push_back(r->collider);
  for (auto& b : bodies_) {
    if (!b->needsRebuild) continue;
    // For a body without solid colliders, `operator[]` supplies an empty list, so it is still
    // rebuilt.
    b->rebuild(solids[b.get()]);
    b->needsRebuild = false;
    moveSatellites(*b);
  }
  assignWheels();
}

void BulletWorld::assignWheels() {
  // The lists are refilled from scratch, so a wheel that moved to another body doesn't stay with
  // the old one.
  for (auto& b : bodies_) b->wheels().clear();
  for (WheelCollider* w : wheels_) {
    if (BulletBody* b = bodyAbove(*w))
      b->wheels().push_back(w);
    else
      Log::error("WheelCollider on \"" + w->object().path() + "\" has no Rigidbody above it and does nothing");
  }
  for (auto& b : bodies_) b->setHasWheels(!b->wheels().empty());
}

// ---------------------------------------------------------------------------
// Transforms

void BulletWorld::moveSatellites(BulletBody& body) {
  if (body.satellites().empty()) return;
  btTransform frame = body.objectFrame();
  for (auto& s : body.satellites()) {
    s.object->setWorldTransform(frame * s.relative);
    // Bounds are refreshed by hand, as the world is set not to update those of all objects.
    world_->updateSingleAabb(s.object);
  }
}

void BulletWorld::syncTransforms() {
  for (auto& b : bodies_) {
    Transform& t = b->transform();
    if (!t.hasChanged()) continue;
    b->moveToTransform();
    moveSatellites(*b);
    t.clearChanged();
  }
  moveStatics();
}

void BulletWorld::moveStatics() {
  auto& moved = engine_.movedTransforms();
  if (moved.empty()) return;
  std::vector<ColliderRecord*> records;
  for (const Ref<Transform>& t : moved) {
    // The list holds weak references, and a transform may have been destroyed since it was
    // reported.
    if (!t) continue;
    for (Collider* c : t->object().getComponents<Collider>()) {
      ColliderRecord* r = recordOf(*c);
      // Keeps static colliders only; satellites follow their body, and compound children have no
      // object of their own.
      if (r && r->object && !r->body) records.push_back(r);
    }
  }
  moved.clear();
  // In attach order, as re-placed objects take new places in Bullet's list.
  std::sort(records.begin(), records.end(),
            [](auto* a, auto* b) { return a->collider->physicsSerial() < b->collider->physicsSerial(); });
  records.erase(std::unique(records.begin(), records.end()), records.end());
  for (ColliderRecord* rp : records) {
    ColliderRecord& r = *rp;
    Transform& t = r.collider->transform();
    // With the scale unchanged the existing shape still fits and a new pose is enough. Otherwise
    // the object is removed and built again.
    if (t.lossyScale() == r.scale) {
      r.object->setWorldTransform(poseOf(t) * r.shape.offset);
      world_->updateSingleAabb(r.object.get());
    } else {
      removeOwnObject(r);
      placeOwnObject(r);
    }
    t.clearChanged();
  }
}

void BulletWorld::sync() {
  // Structure comes first, so that new bodies and objects exist before moved transforms are
  // applied to them. Both the step and ray casts go through here and thus see changes made by game
  // code.
  if (structureDirty_) rebuildStructure();
  syncTransforms();
}

void BulletWorld::writeBack() {
  for (auto& b : bodies_) {
    // Kinematic and static bodies take their pose from the transform, and sleeping ones have not
    // moved, so there is nothing to write.
    if (!b->isDynamic() || !b->rigidBody().isActive()) continue;
    // `keepFinite` stands first in the condition because it also repairs the body; it has to run
    // even after the error has been logged.
    if (!b->keepFinite() && !b->reportedInvalid) {
      b->reportedInvalid = true;
      Log::error("physics: the state of \"" + b->transform().object().path() +
                 "\" stopped being finite; it is put back at its last finite pose at rest");
    }
    b->writeTransform();
    moveSatellites(*b);
  }
}

// ---------------------------------------------------------------------------
// Step and queries

void BulletWorld::physicsStep(float dt) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0)) return;
  sync();
  for (auto& b : bodies_)
    if (b->owner().interpolation()) b->owner().noteStepStart();
  for (auto& b : bodies_)
    if (!b->wheels().empty()) wheelModel_.step(*b, *ground_, dt);
  for (auto& b : bodies_) b->startStep();
  // With zero substeps Bullet advances by exactly `dt` once, without its own time accumulator, so
  // the caller alone sets the pace.
  world_->stepSimulation(dt, 0, dt);
  // Comes before `writeBack`, so that the transforms receive the corrected pose and not one beyond
  // a surface.
  for (auto& b : bodies_) b->stopAtSurface(*world_);
  writeBack();
  for (auto& b : bodies_)
    if (b->owner().interpolation()) b->owner().noteStepEnd();
  aabbsStale_ = true;
  // The tracker also runs when no trigger object is left but it is not idle yet, so overlaps it
  // still holds can be settled.
  if (triggerObjects_ > 0 || !triggers_.idle()) {
    movers_.clear();
    for (auto& b : bodies_) {
      movers_.push_back(&b->rigidBody());
      for (auto& s : b->satellites())
        if (s.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) movers_.push_back(s.object);
    }
    triggers_.update(*world_, movers_);
  }
  // Delivered after the write-back, so whatever it reaches reads the poses of this step.
  triggers_.deliver(engine_);
}

bool BulletWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                          QueryTriggers triggers) {
  hit = RaycastHit{};
  float length = direction.magnitude();
  // Rejects a direction too short to normalise and, through the negated tests, NaN in either
  // value. `hit` has been reset by then.
  if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
  Vec3 d = direction / length;
  float reach = std::min(maxDistance, kMaxRayLength);
  sync();
  // The first ray after a step refreshes the bounds, and later rays reuse them until the next
  // step.
  if (aabbsStale_) {
    world_->updateAabbs();
    aabbsStale_ = false;
  }
  btVector3 from = toBt(origin), to = toBt(origin + d * reach);
  QueryRayCallback ray(layerMask, triggers == QueryTriggers::Collide);
  world_->rayTest(from, to, ray);
  // A hit that can't be traced to a collider counts as a miss.
  if (!ray.hasHit() || !ray.collider) return false;
  // The fraction is relative to the cut length, not to `maxDistance`: 0.25 of a reach of 50 is a
  // distance of 12.5.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.point = origin + d * hit.distance;
  hit.normal = fromBt(ray.normal);
  hit.collider = Ref<Collider>(ray.collider);
  return true;
}

void BulletWorld::interpolatedBodies(std::vector<const Rigidbody*>& out) const {
  // Appends to `out` without clearing it first.
  for (auto& b : bodies_)
    if (b->owner().interpolation()) out.push_back(&b->owner());
}

Vec3 BulletWorld::gravity() const { return fromBt(world_->getGravity()); }

void BulletWorld::setGravity(Vec3 g) { world_->setGravity(toBt(g)); }

}  // namespace skidpad
