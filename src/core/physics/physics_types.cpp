// Registration of the physics component types.
#include "core/physics/physics_types.h"

#include "core/physics/box_collider.h"
#include "core/physics/capsule_collider.h"
#include "core/physics/height_field_collider.h"
#include "core/physics/mesh_collider.h"
#include "core/physics/rigidbody.h"
#include "core/physics/sphere_collider.h"
#include "core/physics/wheel_collider.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Enters the rigid body and the concrete collider types in the caller's registry, each under its
// class name. Those strings are the names by which a component type is requested, so changing one
// breaks whatever still uses the old name.
void registerPhysicsTypes(TypeRegistry& registry) {
  registry.add<Rigidbody>("Rigidbody");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
  registry.add<HeightFieldCollider>("HeightFieldCollider");
  registry.add<WheelCollider>("WheelCollider");
}

}  // namespace skidpad
