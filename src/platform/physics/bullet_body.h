// BulletBody: one Rigidbody in the Bullet world — a btRigidBody whose
// compound shape holds the body's solid convex colliders, with its centre of
// mass, the wheels it carries and the trigger or mesh colliders that ride on it.
#pragma once

#include "core/physics/physics_body.h"
#include "platform/physics/collision_proxy.h"
#include "platform/physics/shape_builder.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace skidpad {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;

class BulletBody : public PhysicsBody {
 public:
  BulletBody(Rigidbody& owner, btDiscreteDynamicsWorld& world);
  ~BulletBody() override;
  BulletBody(const BulletBody&) = delete;
  BulletBody& operator=(const BulletBody&) = delete;

  Rigidbody& owner() const { return owner_; }
  Transform& transform() const;
  btRigidBody& rigidBody() { return *body_; }
  const btRigidBody& rigidBody() const { return *body_; }
  bool isDynamic() const { return !body_->isStaticOrKinematicObject(); }

  // Rebuilds the compound shape from `solids` (in order) and applies the
  // Rigidbody's settings; the body keeps its velocities.
  void rebuild(const std::vector<Collider*>& solids);
  // The collider of a compound child index, or nullptr.
  Collider* childCollider(int index) const { return proxy_.colliderAt(index); }
  // Forgets a collider that is leaving before the next rebuild.
  void dropChild(const Collider& c);

  // The body object's frame (position and rotation of its transform) as simulated.
  btTransform objectFrame() const;
  // Moves the body to its transform: a teleport for dynamic bodies, a move
  // that Bullet turns into a velocity for kinematic ones.
  void moveToTransform();
  // Writes the simulated pose into the transform.
  void writeTransform();
  // Before a step: notes where the body starts.
  void startStep() { stepStart_ = body_->getWorldTransform(); }
  // After a step: a body that moved far is swept from its start and stopped
  // where it first meets a solid surface, so it cannot pass through.
  void stopAtSurface(btCollisionWorld& world);
  // After a step: true when the body's pose and velocities are finite; if
  // not, puts the body back at its last finite pose at rest and returns false.
  bool keepFinite();
  // Set once the body's state was found invalid, so that it is logged once.
  bool reportedInvalid = false;

  // Trigger and mesh colliders that ride along, with their poses in the body object's frame.
  struct Satellite {
    btCollisionObject* object;
    btTransform relative;
  };
  std::vector<Satellite>& satellites() { return satellites_; }
  // Set when the compound or the mass properties must be rebuilt before the next step.
  bool needsRebuild = true;

  // What Bullet's damping leaves of the linear and angular velocity over `dt`.
  void dampingFactors(float dt, float& linear, float& angular);

  std::vector<WheelCollider*>& wheels() { return wheels_; }
  const std::vector<WheelCollider*>& wheels() const { return wheels_; }
  void setHasWheels(bool on);

  // PhysicsBody
  Vec3 velocity() const override;
  void setVelocity(Vec3 v) override;
  Vec3 angularVelocity() const override;
  void setAngularVelocity(Vec3 w) override;
  Vec3 centerOfMass() const override;
  Vec3 worldCenterOfMass() const override;
  void addForce(Vec3 force, ForceMode mode) override;
  void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) override;
  void addTorque(Vec3 torque, ForceMode mode) override;
  bool isSleeping() const override;
  void wakeUp() override;

 private:
  void removeFromWorld();
  void enableSweptCollisions();
  btMatrix3x3 inertiaWorld() const;

  Rigidbody& owner_;
  btDiscreteDynamicsWorld& world_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<BuiltShape> shapes_;
  std::vector<Collider*> children_;
  // Stands in for the shape of a body without solid colliders.
  std::unique_ptr<btSphereShape> placeholder_;
  CollisionProxy proxy_;
  btVector3 com_ = btVector3(0, 0, 0);
  btTransform lastFinitePose_ = btTransform::getIdentity();
  btTransform stepStart_ = btTransform::getIdentity();
  btVector3 sweepCenter_ = btVector3(0, 0, 0);
  float sweepThreshold_ = 0, sweepRadius_ = 0;
  std::vector<WheelCollider*> wheels_;
  std::vector<Satellite> satellites_;
  float dampedDt_ = -1, dampedLinear_ = -1, dampedAngular_ = -1, linearFactor_ = 1, angularFactor_ = 1;
  bool inWorld_ = false;
  bool hasWheels_ = false;
};

}  // namespace skidpad
