// lazyModule<M>(engine): the engine's module of type M, added on first use.
// M is constructed from the engine. Ask for it first outside the engine's
// module calls (at start-up or scene load), since it is added to their list.
#pragma once

#include "core/engine/engine.h"

#include <memory>

namespace skidpad {

template <class M>
M& lazyModule(Engine& engine) {
  if (M* m = engine.template module<M>()) return *m;
  return engine.emplaceModule<M>(engine);
}

}  // namespace skidpad
