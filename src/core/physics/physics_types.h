// Registration of the physics component types: Rigidbody, the collider types
// and WheelCollider. The Bullet module that simulates them is in platform.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace skidpad
