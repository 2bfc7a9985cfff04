// lazyModule<M>(engine): the engine's module of type M, added on first use, so
// the presentation services (render world, UI, audio state) exist in every
// run, headless or not, without each test having to install them.
#pragma once

#include "core/engine/engine.h"

#include <memory>

namespace skidpad {

template <class M>
M& lazyModule(Engine& engine) {
  if (M* m = engine.template module<M>()) return *m;
  auto owned = std::make_unique<M>(engine);
  M& ref = *owned;
  engine.addModule(std::move(owned));
  return ref;
}

}  // namespace skidpad
