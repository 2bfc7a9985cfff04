// RaycastHit: what a ray cast or line cast found — point, surface normal,
// distance along the ray and the collider that was hit.
#pragma once

#include "core/math.h"
#include "core/object/ref.h"
#include "core/physics/collider.h"

namespace skidpad {

class Rigidbody;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  // Empty when nothing was hit, or once the collider is destroyed.
  Ref<Collider> collider;

  // The hit collider's transform and rigid body, or nullptr.
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace skidpad
