// Registers the level-navigation component types: level progress and level
// select, scene changers and back keys, loading-screen buttons and progress,
// and level-exit volumes.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerNavigationTypes(TypeRegistry& registry);

}  // namespace skidpad
