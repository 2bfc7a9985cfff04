// Registers the audio component types that scene files can name.
#pragma once

namespace skidpad {

class TypeRegistry;

// AudioSource.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace skidpad
