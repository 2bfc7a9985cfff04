// MoversWorld: Bullet's per-object step passes, restricted to moving objects.
// Each override does for the moving objects what Bullet's own does for all.
#include "platform/physics/movers_world.h"

#include <algorithm>

namespace skidpad {

MoversWorld::MoversWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), islands_(*this) {
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

MoversWorld::~MoversWorld() = default;

bool MoversWorld::isMover(const btCollisionObject* object) {
  return btRigidBody::upcast(object) || !(object->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT);
}

void MoversWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  if (isMover(object)) {
    movers_.push_back(object);
  } else {
    // What Bullet's island passes leave on a static object each step.
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(1);
  }
}

void MoversWorld::removeCollisionObject(btCollisionObject* object) {
  std::erase(movers_, object);
  reordered_ = true;
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void MoversWorld::removeRigidBody(btRigidBody* body) {
  std::erase(movers_, static_cast<btCollisionObject*>(body));
  reordered_ = true;
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

const std::vector<btCollisionObject*>& MoversWorld::movers() {
  // Bullet removes by moving the last object into the hole, so a removal
  // can change the order of the rest.
  if (reordered_) {
    std::sort(movers_.begin(), movers_.end(),
              [](auto* a, auto* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
    reordered_ = false;
  }
  return movers_;
}

void MoversWorld::updateAabbs() {
  // A rigid body without mass or kinematic flag is static and keeps its bound too.
  constexpr int kKinds = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
  for (btCollisionObject* o : movers())
    if ((o->getCollisionFlags() & kKinds) != btCollisionObject::CF_STATIC_OBJECT && o->isActive())
      updateSingleAabb(o);
}

void MoversWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* o : movers()) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

void MoversWorld::MoversIslands::updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) {
  int index = 0;
  for (btCollisionObject* o : world_.movers()) {
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
    o->setCompanionId(-1);
    o->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, colWorld);
}

void MoversWorld::MoversIslands::storeIslandActivationState(btCollisionWorld*) {
  int index = 0;
  for (btCollisionObject* o : world_.movers()) {
    if (!o->isStaticOrKinematicObject()) {
      o->setIslandTag(getUnionFind().find(index));
      // Where the object sits in the collision array, for building the islands.
      getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
      ++index;
    } else {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
  }
}

}  // namespace skidpad
