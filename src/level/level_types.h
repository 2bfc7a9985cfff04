// Registers the level-rule component types: countdowns, respawn, health and pause.
#pragma once

namespace skidpad {

class TypeRegistry;

// The CountDown… family, respawn, the health managers and pick-ups, SumPause2.
void registerLevelTypes(TypeRegistry& registry);

}  // namespace skidpad
