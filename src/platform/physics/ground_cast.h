// GroundCast: what a wheel asks of the world — the closest solid ground along
// its suspension ray. The wheel model sees the world only through this, so it
// can run against a scripted ground in tests. WorldGroundCast answers from a
// Bullet world, exactly for boxes of any size (Bullet's own convex ray test
// stops short of large boxes by centimetres) and with Bullet's triangle ray
// test for meshes and height fields.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace skidpad {

class BulletBody;
class Collider;

struct GroundHit {
  // Where along the ray the ground is, 0 (at its start) to 1 (at its end).
  float fraction = 1;
  // The ground's outward normal, unit length.
  btVector3 normal{0, 1, 0};
  Collider* collider = nullptr;
  // The body the ground belongs to (static, kinematic or dynamic), if any.
  const btRigidBody* body = nullptr;
};

class GroundCast {
 public:
  virtual ~GroundCast() = default;
  // The closest ground between `from` and `to` that is not part of `car`;
  // false when there is none.
  virtual bool cast(const btVector3& from, const btVector3& to, const BulletBody& car, GroundHit& hit) = 0;
};

class WorldGroundCast : public GroundCast {
 public:
  explicit WorldGroundCast(btCollisionWorld& world) : world_(world) {}
  bool cast(const btVector3& from, const btVector3& to, const BulletBody& car, GroundHit& hit) override;

 private:
  btCollisionWorld& world_;
};

// Exact hit of the segment from..to (in the box's frame) on a box of half
// extents `half` centred at the origin: the fraction along the segment and
// the face normal. A segment that starts inside hits at 0 on the nearest face
// behind it. False when the segment misses.
bool raySegmentBox(const btVector3& from, const btVector3& to, const btVector3& half, float& fraction,
                   btVector3& normal);

}  // namespace skidpad
