// Wires the platform modules into the engine for headless and windowed runs.
#include "platform/platform.h"

namespace skidpad {

void registerPlatformTypes(TypeRegistry& registry) { (void)registry; }

void installPlatform(Engine& engine, const PlatformOptions& options) {
  (void)engine;
  (void)options;
}

}  // namespace skidpad
