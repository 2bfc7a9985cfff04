// BulletBody: compound shape and mass properties of a rigid body, the two-way
// sync with its transform, and the velocity and force operations.
#include "platform/physics/bullet_body.h"

#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/ray_callbacks.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

namespace {

// Keeps a Bullet rigid body in step with a game object whose origin need not be its centre of
// mass. Bullet places a body by its centre of mass, so poses are shifted by com_ on the way in and
// back by objectFrame on the way out. rebuild makes the compound shape, mass, flags and world
// entry afresh from the colliders, while moveToTransform and writeTransform copy poses in the two
// directions. stopAtSurface and keepFinite correct a pose after motion. Velocity and force calls
// act on dynamic bodies and wake them.
btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }

// Bullet's damping factor that loses about `drag` of the velocity per second.
float dampingOf(float drag) { return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f); }

}  // namespace

BulletBody::BulletBody(Rigidbody& owner, btDiscreteDynamicsWorld& world)
    : owner_(owner), world_(world), placeholder_(std::make_unique<btSphereShape>(0.05f)) {
  // Mass and shape here are provisional; rebuild sets the real ones and adds the body to the
  // world.
  btRigidBody::btRigidBodyConstructionInfo info(owner.mass(), nullptr, placeholder_.get(), btVector3(1, 1, 1));
  body_ = std::make_unique<btRigidBody>(info);
  proxy_.kind = CollisionProxy::Kind::Body;
  // The proxy points back at this object and its child list, so a BulletBody must stay at one
  // address.
  proxy_.body = this;
  proxy_.children = &children_;
  body_->setUserPointer(&proxy_);
  body_->setSleepingThresholds(0.05f, 0.05f);
  body_->setLinearVelocity(toBt(owner.velocity()));
  body_->setAngularVelocity(toBt(owner.angularVelocity()));
}

// The world holds a plain pointer to the body, so it must still exist here and let go of it first.
BulletBody::~BulletBody() { removeFromWorld(); }

Transform& BulletBody::transform() const { return owner_.transform(); }

void BulletBody::removeFromWorld() {
  if (!inWorld_) return;
  world_.removeRigidBody(body_.get());
  inWorld_ = false;
}

// Clears the entry instead of erasing it, because the list runs parallel to the compound's
// children and later indices would shift.
void BulletBody::dropChild(const Collider& c) {
  for (auto& child : children_)
    if (child == &c) child = nullptr;
}

void BulletBody::rebuild(const std::vector<Collider*>& solids) {
  // Bullet's cached pairs and filters belong to the old shape, so the body leaves the world before
  // the change and is added again at the end.
  removeFromWorld();
  btVector3 v = body_->getLinearVelocity();
  btVector3 w = body_->getAngularVelocity();
  btTransform frame = poseOf(transform());
  btTransform toObject = frame.inverse();

  std::vector<BuiltShape> shapes;
  std::vector<Collider*> children;
  std::vector<btTransform> relative;
  btVector3 weighted(0, 0, 0);
  float volume = 0;
  for (Collider* c : solids) {
    const Transform& ct = c->transform();
    BuiltShape s = buildShape(*c, ct.lossyScale());
    // Colliders without a shape are skipped in all the lists, which keeps their indices equal.
    if (!s.shape) continue;
    // poseOf carries no scale, so the collider's scale goes into the shape itself and this
    // transform stays rigid.
    btTransform rel = toObject * poseOf(ct) * s.offset;
    weighted += rel.getOrigin() * s.volume;
    volume += s.volume;
    relative.push_back(rel);
    shapes.push_back(std::move(s));
    children.push_back(c);
  }
  if (owner_.hasCustomCenterOfMass())
    com_ = toBt(owner_.customCenterOfMass());
  else
    com_ = volume > 0 ? weighted / volume : btVector3(0, 0, 0);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
  // Children are placed relative to the centre of mass, which is the compound's origin.
  btTransform fromCom(btQuaternion::getIdentity(), -com_);
  for (std::size_t i = 0; i < shapes.size(); ++i) compound->addChildShape(fromCom * relative[i], shapes[i].shape.get());

  btCollisionShape* shape = shapes.empty() ? static_cast<btCollisionShape*>(placeholder_.get()) : compound.get();
  // The body switches to the new shape before the old compound and its child shapes are released
  // by the moves below.
  body_->setCollisionShape(shape);
  compound_ = std::move(compound);
  shapes_ = std::move(shapes);
  children_ = std::move(children);

  bool kinematic = owner_.isKinematic();
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body_->setCollisionFlags(flags);
    // Bullet takes a mass of zero for a static body, so a dynamic one gets a tiny mass instead.
    float mass = owner_.mass() > 0 ? owner_.mass() : 1e-7f;
    // Without colliders the body gets the inertia of a solid cube with sides of 1.
    btVector3 inertia(mass / 6, mass / 6, mass / 6);
    if (!children_.empty()) compound_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
  }
  body_->updateInertiaTensor();
  if (owner_.useGravity()) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    // The flag has to be set before addRigidBody, which would otherwise give the body the world's
    // gravity again.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  // A drag of 0.5 becomes a damping of about 0.39, and Bullet then keeps 0.61 of the velocity over
  // a second.
  body_->setDamping(dampingOf(owner_.drag()), dampingOf(owner_.angularDrag()));
  if (!children_.empty()) {
    // Bullet holds one friction and one restitution for the whole body, so the first collider
    // decides.
    body_->setFriction(children_.front()->friction());
    body_->setRestitution(children_.front()->bounciness());
  }

  enableSweptCollisions();
  btTransform pose = frame * btTransform(btQuaternion::getIdentity(), com_);
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  lastFinitePose_ = pose;
  // Velocities read at the start survive a rebuild, except that a kinematic body starts from rest.
  body_->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : v);
  body_->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : w);
  body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
  body_->setInterpolationAngularVelocity(body_->getAngularVelocity());

  int group = kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  // A mask of zero keeps the placeholder sphere from colliding with anything.
  int mask = children_.empty() ? 0 : btBroadphaseProxy::AllFilter;
  world_.addRigidBody(body_.get(), group, mask);
  inWorld_ = true;
  setHasWheels(hasWheels_);
}

void BulletBody::enableSweptCollisions() {
  // A body that moves more than about half its thinnest size in one step is
  // swept as a sphere inside it (Bullet's own sweep takes convex shapes only,
  // and bodies here are compounds).
  btVector3 low, high;
  body_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  const float thinnest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
  // Half sizes of 1, 0.6 and 2 give a threshold of 0.6 and a radius of 0.48. The smaller sphere
  // stays clear of a surface the body merely rests on.
  sweepThreshold_ = thinnest;
  sweepRadius_ = thinnest * 0.8f;
  // The sphere sits at the middle of the shape, which may lie well away from
  // a lowered centre of mass.
  sweepCenter_ = (low + high) * 0.5f;
}

// Compares the pose in stepStart_ with the current one and pulls the body back if its inner sphere
// met something on the way.
void BulletBody::stopAtSurface(btCollisionWorld& world) {
  if (!isDynamic() || children_.empty()) return;
  const btVector3 from = stepStart_ * sweepCenter_;
  const btVector3 to = body_->getWorldTransform() * sweepCenter_;
  const btVector3 motion = to - from;
  // Squared lengths are compared, which spares a square root for slow bodies.
  if (motion.length2() <= sweepThreshold_ * sweepThreshold_) return;
  btSphereShape sphere(sweepRadius_);
  SweepCallback sweep(this, from, to);
  world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                        btTransform(btQuaternion::getIdentity(), to), sweep);
  if (!sweep.hasHit()) return;
  // Where the sphere touches; the next step's contacts take the impact.
  btTransform pose = body_->getWorldTransform();
  // A move of 2 that hits at fraction 0.25 is taken back by 1.5. Rotation and velocity are kept.
  pose.setOrigin(pose.getOrigin() - motion * (1 - sweep.m_closestHitFraction));
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
}

// Accepts and remembers a finite pose; otherwise it puts the body back at the last good one, at
// rest, and returns false.
bool BulletBody::keepFinite() {
  const btTransform& pose = body_->getWorldTransform();
  const auto finite = [](const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
  };
  const btQuaternion q = pose.getRotation();
  // One sum tests all four parts, since an infinity or NaN in any of them makes it non-finite.
  if (finite(pose.getOrigin()) && std::isfinite(q.x() + q.y() + q.z() + q.w()) &&
      finite(body_->getLinearVelocity()) && finite(body_->getAngularVelocity())) {
    lastFinitePose_ = pose;
    return true;
  }
  body_->setWorldTransform(lastFinitePose_);
  body_->setInterpolationWorldTransform(lastFinitePose_);
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  // Accumulated forces may be non-finite too and would spoil the next step.
  body_->clearForces();
  return false;
}

// Forces the state because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION. rebuild
// calls this again, since the kinematic setting may have changed.
void BulletBody::setHasWheels(bool on) {
  hasWheels_ = on;
  // Cars and kinematic bodies stay awake: the wheels push them every step.
  if (on || owner_.isKinematic())
    body_->forceActivationState(DISABLE_DEACTIVATION);
  else if (body_->getActivationState() == DISABLE_DEACTIVATION)
    body_->forceActivationState(ACTIVE_TAG);
}

// Undoes the shift by com_, giving the pose of the object's origin.
btTransform BulletBody::objectFrame() const {
  return body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -com_);
}

void BulletBody::moveToTransform() {
  btTransform pose = poseOf(transform()) * btTransform(btQuaternion::getIdentity(), com_);
  body_->setWorldTransform(pose);
  // For a kinematic body the interpolation pose is left behind on purpose: Bullet derives its
  // velocity from the distance between the two poses.
  if (isDynamic()) {
    body_->setInterpolationWorldTransform(pose);
    body_->activate(true);
  }
  // Refreshes the bounds now, so queries before the next step find the body at its new place.
  if (inWorld_) world_.updateSingleAabb(body_.get());
}

void BulletBody::writeTransform() {
  btTransform frame = objectFrame();
  Transform& t = transform();
  t.setPositionAndRotation(fromBt(frame.getOrigin()), fromBt(frame.getRotation()));
  // The write above is Bullet's own motion and must not count as a move made by the game.
  t.clearChanged();
}

Vec3 BulletBody::velocity() const { return fromBt(body_->getLinearVelocity()); }

void BulletBody::setVelocity(Vec3 v) {
  if (!isDynamic()) return;
  body_->setLinearVelocity(toBt(v));
  // A sleeping body would not move with its new velocity until something woke it.
  body_->activate(true);
}

Vec3 BulletBody::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }

void BulletBody::setAngularVelocity(Vec3 w) {
  if (!isDynamic()) return;
  body_->setAngularVelocity(toBt(w));
  body_->activate(true);
}

Vec3 BulletBody::centerOfMass() const { return fromBt(com_); }

Vec3 BulletBody::worldCenterOfMass() const { return fromBt(body_->getCenterOfMassPosition()); }

void BulletBody::addForce(Vec3 force, ForceMode mode) {
  // Applied at the centre of mass, the lever arm is zero and no torque arises.
  addForceAtPosition(force, worldCenterOfMass(), mode);
}

void BulletBody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!isDynamic()) return;
  btVector3 f = toBt(force);
  // Bullet wants the point relative to the centre of mass, in world axes.
  btVector3 r = toBt(position) - body_->getCenterOfMassPosition();
  float mass = body_->getInvMass() > 0 ? 1 / body_->getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, r); break;
    // Bullet divides by the mass, so multiplying first cancels it: 10 on a mass of 1200 becomes a
    // force of 12000. Forces accumulate until the step, while impulses change the velocity at
    // once.
    case ForceMode::Acceleration: body_->applyForce(f * mass, r); break;
    case ForceMode::Impulse: body_->applyImpulse(f, r); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass, r); break;
  }
  body_->activate(true);
}

// Turns the diagonal local inertia into world axes as R * D * transposed R. An axis with zero
// inverse inertia gives 0, which avoids a division by zero.
btMatrix3x3 BulletBody::inertiaWorld() const {
  btVector3 inv = body_->getInvInertiaDiagLocal();
  btVector3 diag(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
  const btMatrix3x3& r = body_->getWorldTransform().getBasis();
  return r.scaled(diag) * r.transpose();
}

void BulletBody::addTorque(Vec3 torque, ForceMode mode) {
  if (!isDynamic()) return;
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    // Multiplying by the inertia cancels the inverse inertia Bullet applies, so `t` acts as an
    // angular acceleration.
    case ForceMode::Acceleration: body_->applyTorque(inertiaWorld() * t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
  }
  body_->activate(true);
}

void BulletBody::dampingFactors(float dt, float& linear, float& angular) {
  float lin = body_->getLinearDamping(), ang = body_->getAngularDamping();
  // The powers are computed again only when the step or a damping value differs from the last
  // call.
  if (dt != dampedDt_ || lin != dampedLinear_ || ang != dampedAngular_) {
    dampedDt_ = dt;
    dampedLinear_ = lin;
    dampedAngular_ = ang;
    // Damping is a loss per second: 0.39 with a step of 0.02 keeps about 0.99 of the velocity.
    linearFactor_ = lin > 0 ? std::pow(1 - lin, dt) : 1.0f;
    angularFactor_ = ang > 0 ? std::pow(1 - ang, dt) : 1.0f;
    if (linearFactor_ < 1e-6f) linearFactor_ = 1;
    if (angularFactor_ < 1e-6f) angularFactor_ = 1;
  }
  linear = linearFactor_;
  angular = angularFactor_;
}

bool BulletBody::isSleeping() const { return !body_->isActive(); }

void BulletBody::wakeUp() { body_->activate(true); }

}  // namespace skidpad
