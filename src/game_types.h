// The one place that registers the game's own component types.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerGameTypes(TypeRegistry& registry);

}  // namespace skidpad
