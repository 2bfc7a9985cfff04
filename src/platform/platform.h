// The platform behind the engine's interfaces: the component types it brings
// (bodies, cameras, UI, sound) and the modules a run gets.
#pragma once

#include "core/engine/engine.h"
#include "platform/presentation.h"

namespace skidpad {

// Registers the component types the platform implements.
void registerPlatformTypes(TypeRegistry& registry);
// Adds physics and the presentation (window, offscreen or none) to the engine.
// Throws PresentationError when a window or GL context cannot be made.
Presentation& installPlatform(Engine& engine, const PresentationOptions& options);

}  // namespace skidpad
