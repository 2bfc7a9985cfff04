// Wiring of the physics module.
#include "platform/physics/physics_module.h"

#include "core/engine/engine.h"
#include "platform/physics/bullet_world.h"

namespace skidpad {

void installPhysics(Engine& engine) { engine.addModule(std::make_unique<BulletWorld>(engine)); }

}  // namespace skidpad
