// Registers the networked mode's component types: the layer's object identity
// and pose copy, and the player's name and spawn point.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerNetTypes(TypeRegistry& registry);

}  // namespace skidpad
