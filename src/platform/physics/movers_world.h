// MoversWorld: a Bullet dynamics world whose per-step passes over objects go
// over the moving ones only (rigid bodies and kinematic satellites). Plain
// static collision objects (a level's props) are left out of the bound
// updates, the kinematic-state pass and the island passes; they keep the
// island fields Bullet's own passes would give them each step, so a step does
// exactly what Bullet's would, at no cost per static object.
#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace skidpad {

class MoversWorld : public btDiscreteDynamicsWorld {
 public:
  MoversWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config);
  ~MoversWorld() override;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void removeRigidBody(btRigidBody* body) override;
  // Renews the bounds of active moving objects; static objects keep theirs
  // (whoever moves one renews its bound with updateSingleAabb).
  void updateAabbs() override;

  // The moving objects in collision-array order.
  const std::vector<btCollisionObject*>& movers();

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  // Bullet's island passes over the moving objects only.
  class MoversIslands : public btSimulationIslandManager {
   public:
    explicit MoversIslands(MoversWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* colWorld) override;

   private:
    MoversWorld& world_;
  };

  static bool isMover(const btCollisionObject* object);

  MoversIslands islands_;
  std::vector<btCollisionObject*> movers_;
  // Set when a removal may have reordered the collision array.
  bool reordered_ = false;
};

}  // namespace skidpad
