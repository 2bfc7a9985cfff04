// The engine's presentation services — render world, quality settings, screen
// capture, UI system and audio system. They are all added together the first
// time any of them is asked for, so none is added later from inside another
// module's call, and they exist in every run, headless or not.
#pragma once

#include "core/engine/engine.h"

namespace skidpad {

// Adds whichever of the services the engine does not have yet.
void installPresentationServices(Engine& engine);

// The engine's service of type M, installing the services on first use.
template <class M>
M& presentationService(Engine& engine) {
  if (M* m = engine.template module<M>()) return *m;
  installPresentationServices(engine);
  return *engine.template module<M>();
}

}  // namespace skidpad
