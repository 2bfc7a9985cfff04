// Wiring of the physics module: the component types it serves and the Bullet
// module itself, for the app and for tests.
#pragma once

namespace skidpad {

class Engine;
class TypeRegistry;

// Registers Rigidbody, the collider types and WheelCollider.
void registerPhysicsTypes(TypeRegistry& registry);
// Adds the Bullet physics module to the engine.
void installPhysics(Engine& engine);

}  // namespace skidpad
