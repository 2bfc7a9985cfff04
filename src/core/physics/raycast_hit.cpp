// RaycastHit: the hit collider's transform and rigid body.
#include "core/physics/raycast_hit.h"

#include "core/object/object.h"
#include "core/physics/rigidbody.h"

namespace skidpad {

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace skidpad
