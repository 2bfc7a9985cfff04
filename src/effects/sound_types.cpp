// Registration of the sound-trigger component types, each under its own name.
#include "effects/sound_types.h"

#include "core/registry/type_registry.h"
#include "effects/sound_button.h"
#include "effects/sound_cube_prompt_zone.h"
#include "effects/sound_key_prompt_zone.h"
#include "effects/sound_pass_prompt_zone.h"
#include "effects/sound_zone.h"

namespace skidpad {
namespace {

// Registers the sound components from their tables: kByType gives addFamily the name of a row, so
// one class serves a whole table, and a class with a single name is added directly. The lambda is
// generic because the tables have different row types.
constexpr auto kByType = [](const auto& row) { return row.type; };

}  // namespace

void registerSoundTypes(TypeRegistry& registry) {
  addFamily<SoundZone>(registry, kSoundZones, kByType);
  registry.add<SoundCubePromptZone>("play_sound_on_trigger");
  addFamily<SoundKeyPromptZone>(registry, kSoundKeyPromptZones, kByType);
  addFamily<SoundPassPromptZone>(registry, kSoundPassPromptZones, kByType);
  registry.add<SoundButton>("BSOKAY");
}

}  // namespace skidpad
