// Registration of the audio component types.
#include "core/audio/audio_types.h"

#include "core/audio/audio_source.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void registerAudioTypes(TypeRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace skidpad
