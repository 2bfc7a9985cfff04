// Wiring of the physics module: the component types it serves (registered in
// core) and the Bullet module itself, for the app and for tests.
#pragma once

#include "core/physics/physics_types.h"

namespace skidpad {

class Engine;

// Adds the Bullet physics module to the engine.
void installPhysics(Engine& engine);

}  // namespace skidpad
