// BulletWorld: the physics module on Bullet. It keeps the Bullet world in step
// with the scene's rigid bodies, colliders and wheels, runs the wheel model
// and one Bullet step per fixed physics step, writes the moved bodies back
// into their transforms, reports trigger overlaps, and answers ray casts.
#pragma once

#include "core/physics/physics_world.h"
#include "platform/physics/bullet_body.h"
#include "platform/physics/collision_proxy.h"
#include "platform/physics/ground_cast.h"
#include "platform/physics/prop_broadphase.h"
#include "platform/physics/shape_builder.h"
#include "platform/physics/trigger_tracker.h"
#include "platform/physics/wheel_model.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace skidpad {

class Engine;

class BulletWorld : public PhysicsWorld {
 public:
  explicit BulletWorld(Engine& engine);
  ~BulletWorld() override;

  // EngineModule
  void physicsStep(float dt) override;

  // PhysicsWorld
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Ignore) override;
  using PhysicsWorld::raycast;
  void interpolatedBodies(std::vector<const Rigidbody*>& out) const override;
  Vec3 gravity() const override;
  void setGravity(Vec3 g) override;
  void attach(Rigidbody& body) override;
  void detach(Rigidbody& body) override;
  void changed(Rigidbody& body) override;
  void attach(Collider& collider) override;
  void detach(Collider& collider) override;
  void changed(Collider& collider) override;
  void attach(WheelCollider& wheel) override;
  void detach(WheelCollider& wheel) override;
  void objectReparented(Object& object) override;
  void sceneUnloading(Scene& scene) override;

  // Brings the Bullet world up to date with the scene: new, changed and
  // removed components, and transforms moved by game code.
  void sync();

  // Replaces what the wheels stand on (the world itself by default); tests
  // give the wheel model a scripted ground this way.
  void setGroundCast(std::unique_ptr<GroundCast> ground) { ground_ = std::move(ground); }

 private:
  // A collider and where it lives in the Bullet world.
  struct ColliderRecord {
    Collider* collider = nullptr;
    // The body it belongs to: in its compound, or riding along as a satellite.
    BulletBody* body = nullptr;
    bool inCompound = false;
    // Its own collision object (static colliders and satellites).
    std::unique_ptr<btCollisionObject> object;
    BuiltShape shape;
    CollisionProxy proxy;
    // A satellite's pose in its body object's frame.
    btTransform relative = btTransform::getIdentity();
    Vec3 scale;
    bool dirty = true;
  };

  // The nearest body at or above a component, during a structure rebuild.
  BulletBody* bodyAbove(const Component& c) const;
  void rebuildStructure();
  // Puts a collider where it belongs now (see rebuildStructure).
  void restructure(ColliderRecord& r);
  // Gives each wheel to the body above it.
  void assignWheels();
  // Takes every body and collider out of the world at once.
  void dropAll();
  void placeOwnObject(ColliderRecord& r);
  void removeOwnObject(ColliderRecord& r);
  // A collider of a body that goes: out of the world, and no longer the body's.
  void leaveBody(ColliderRecord& r);
  // A body that goes: its wheels stand on nothing and its component is unbound.
  void unbind(BulletBody& b);
  void syncTransforms();
  // Brings static colliders whose transforms moved to their new poses.
  void moveStatics();
  void moveSatellites(BulletBody& body);
  void writeBack();
  ColliderRecord* recordOf(const Collider& c);

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<PropBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<BulletBody>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::unordered_map<const Collider*, ColliderRecord*> colliderIndex_;
  // The body on each transform that carries one, as of the last structure rebuild.
  std::unordered_map<const Transform*, BulletBody*> bodyAt_;
  // Records the next structure rebuild looks at: new, changed, or moved to
  // another parent. When bodies came or went it looks at every record.
  std::vector<ColliderRecord*> recordsToCheck_;
  bool bodiesChanged_ = false;
  // Records of removed colliders still in colliders_; they leave in bulk.
  std::size_t deadRecords_ = 0;
  std::vector<WheelCollider*> wheels_;
  std::unique_ptr<GroundCast> ground_;
  WheelModel wheelModel_;
  TriggerTracker triggers_;
  // Objects that move (bodies, and triggers riding on them), for the trigger tests.
  std::vector<btCollisionObject*> movers_;
  int triggerObjects_ = 0;
  uint64_t nextSerial_ = 1;
  bool structureDirty_ = false;
  bool aabbsStale_ = false;
};

}  // namespace skidpad
