// The platform behind the engine's interfaces: which modules a run gets and
// which component types they bring.
#pragma once

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"

namespace skidpad {

enum class Display { None, Offscreen, Window };

struct PlatformOptions {
  Display display = Display::None;
  int width = 1280;
  int height = 720;
  bool sound = false;
};

// Registers the component types the platform implements (bodies, cameras, UI, sound).
void registerPlatformTypes(TypeRegistry& registry);
// Adds the platform modules a run needs to the engine.
void installPlatform(Engine& engine, const PlatformOptions& options);

}  // namespace skidpad
