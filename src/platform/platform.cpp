// Wires the platform modules into the engine for headless and windowed runs.
#include "platform/platform.h"

#include "platform/physics/physics_module.h"

namespace skidpad {

void registerPlatformTypes(TypeRegistry& registry) {
  registerPhysicsTypes(registry);
  registerPresentationTypes(registry);
}

Presentation& installPlatform(Engine& engine, const PresentationOptions& options) {
  installPhysics(engine);
  return installPresentation(engine, options);
}

}  // namespace skidpad
