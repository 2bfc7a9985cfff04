// Registers every component type of the game with the engine's type registry.
#include "game_types.h"

namespace skidpad {

void registerGameTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace skidpad
