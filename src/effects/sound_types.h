// Registers the sound-trigger component types: one-shot, hit and plain sound
// zones, prompt zones and button sounds.
#pragma once

namespace skidpad {

class TypeRegistry;

void registerSoundTypes(TypeRegistry& registry);

}  // namespace skidpad
