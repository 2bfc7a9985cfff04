// The one place that registers the game's own component types.
#pragma once

#include "core/registry/type_registry.h"

namespace skidpad {

void registerGameTypes(TypeRegistry& registry);

}  // namespace skidpad
