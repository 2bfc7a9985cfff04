// WorldGroundCast: the wheels' ground ray through Bullet's broadphase, with an
// exact slab test for boxes and Bullet's ray tests for every other shape.
#include "platform/physics/ground_cast.h"

#include "platform/physics/ray_callbacks.h"

#include <cmath>
#include <limits>

namespace skidpad {

// Finds the closest solid ground along a wheel's ray. cast() hands a GroundTraversal to the
// broadphase; its process() filters each object, compounds are split into their children, and
// castShape() tests a box with raySegmentBox() and other shapes with Bullet's ray test. Both
// routes report into one WheelRayCallback, whose m_closestHitFraction shrinks as hits arrive, so
// later candidates must be nearer to count. cast() reads the result only after the traversal has
// returned.
bool raySegmentBox(const btVector3& from, const btVector3& to, const btVector3& half, float& fraction,
                   btVector3& normal) {
  // Doubles: a face kilometres from the box's centre is still met to the
  // float precision of the endpoints.
  double enter = -std::numeric_limits<double>::infinity();
  double exit = std::numeric_limits<double>::infinity();
  int enterAxis = -1;
  double enterSide = 0;
  for (int a = 0; a < 3; ++a) {
    double p = from[a], d = static_cast<double>(to[a]) - p, h = half[a];
    // A segment parallel to this pair of faces never crosses them: it misses if it starts outside
    // the slab, otherwise the other axes decide. This also keeps zero out of the division below.
    if (d == 0) {
      if (p < -h || p > h) return false;
      continue;
    }
    double side = d > 0 ? -1 : 1;
    // From y = 3 to y = -1 with h = 1: d = -4 and side = 1, so near = (1 - 3) / -4 = 0.5 and far =
    // (-1 - 3) / -4 = 1.
    double near = (side * h - p) / d, far = (-side * h - p) / d;
    if (near > enter) {
      enter = near;
      enterAxis = a;
      enterSide = side;
    }
    exit = std::min(exit, far);
  }
  // enterAxis stays -1 for a segment without length, so a point is no hit even inside the box. The
  // other tests reject slab intervals that do not overlap, a box behind the start and one beyond
  // the end.
  if (enterAxis < 0 || enter > exit || exit < 0 || enter > 1) return false;
  fraction = static_cast<float>(std::max(enter, 0.0));
  normal.setZero();
  normal[enterAxis] = static_cast<btScalar>(enterSide);
  return true;
}

namespace {

// Hands a compound child's hits on with the child's index, which is how the
// results name the collider that was hit.
struct ChildHits : btCollisionWorld::RayResultCallback {
  ChildHits(btCollisionWorld::RayResultCallback& out, int child) : out(out), child(child) {
    m_closestHitFraction = out.m_closestHitFraction;
    m_flags = out.m_flags;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    // Replaces the triangle index that a mesh child would report. info lives only during this
    // call, so the receiver must read it at once.
    info.m_triangleIndex = child;
    r.m_localShapeInfo = &info;
    out.addSingleResult(r, normalInWorldSpace);
    // Copied back so that the child's next hit is measured against the one just accepted.
    m_closestHitFraction = out.m_closestHitFraction;
    return m_closestHitFraction;
  }
  btCollisionWorld::RayResultCallback& out;
  int child;
};

// Visits the objects whose bounds the ray crosses and casts against each.
struct GroundTraversal : btBroadphaseRayCallback {
  GroundTraversal(const btVector3& from, const btVector3& to, WheelRayCallback& results)
      : from(from), to(to), results(results) {
    btVector3 dir = (to - from).normalized();
    for (int a = 0; a < 3; ++a) {
      // An axis the ray does not move along gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[a] = dir[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[a];
      m_signs[a] = m_rayDirectionInverse[a] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the ray's start, so the remaining objects are passed
    // over.
    if (results.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (results.needsCollision(o->getBroadphaseHandle())) castObject(*o);
    return true;
  }

  void castObject(btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    const btTransform& pose = o.getWorldTransform();
    if (!shape->isCompound()) {
      castShape(o, *shape, pose, -1);
      return;
    }
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      castShape(o, *compound->getChildShape(i), pose * compound->getChildTransform(i), i);
  }

  void castShape(btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int child) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      float fraction;
      btVector3 normal;
      // The pose is rigid, so a fraction found in the box's frame is also the fraction along the
      // world ray.
      if (!raySegmentBox(pose.invXform(from), pose.invXform(to), half, fraction, normal)) return;
      // WheelRayCallback takes any hit it is given, so a farther box must be dropped here. On a
      // tie the earlier hit stays.
      if (fraction >= results.m_closestHitFraction) return;
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = child;
      btCollisionWorld::LocalRayResult r(&o, child >= 0 ? &info : nullptr, pose.getBasis() * normal, fraction);
      results.addSingleResult(r, true);
      return;
    }
    const btTransform rayFrom(btMatrix3x3::getIdentity(), from), rayTo(btMatrix3x3::getIdentity(), to);
    if (child < 0) {
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, &o, &shape, pose, results);
      return;
    }
    ChildHits hits(results, child);
    btCollisionWorld::rayTestSingle(rayFrom, rayTo, &o, &shape, pose, hits);
  }

  btVector3 from, to;
  WheelRayCallback& results;
};

}  // namespace

bool WorldGroundCast::cast(const btVector3& from, const btVector3& to, const BulletBody& car, GroundHit& hit) {
  WheelRayCallback results(&car);
  GroundTraversal traversal(from, to, results);
  world_.getBroadphase()->rayTest(from, to, traversal);
  if (!results.hasHit()) return false;
  hit.fraction = results.m_closestHitFraction;
  hit.normal = results.normal;
  hit.collider = results.collider;
  // upcast() gives null for a collision object that is not a rigid body, so a hit can come without
  // a body.
  hit.body = btRigidBody::upcast(results.m_collisionObject);
  return true;
}

}  // namespace skidpad
