// Registration of the sound-trigger component types, each under its own name.
#include "effects/sound_types.h"

#include "core/registry/type_registry.h"
#include "effects/sound_button.h"
#include "effects/sound_cube_prompt_zone.h"
#include "effects/sound_key_prompt_zone.h"
#include "effects/sound_pass_prompt_zone.h"
#include "effects/sound_zone.h"

#include <utility>

namespace skidpad {

namespace {

// Registers Member<0>, Member<1>, ... of a family under the names of its table.
template <template <std::size_t> class Member, class Table, std::size_t... Row>
void addFamily(TypeRegistry& registry, const Table& table, std::index_sequence<Row...>) {
  (registry.add<Member<Row>>(table[Row].type), ...);
}

template <template <std::size_t> class Member, class Table>
void addFamily(TypeRegistry& registry, const Table& table) {
  addFamily<Member>(registry, table, std::make_index_sequence<std::tuple_size_v<Table>>{});
}

}  // namespace

void registerSoundTypes(TypeRegistry& registry) {
  addFamily<SoundZone>(registry, kSoundZones);
  registry.add<SoundCubePromptZone>("play_sound_on_trigger");
  addFamily<SoundKeyPromptZone>(registry, kSoundKeyPromptZones);
  addFamily<SoundPassPromptZone>(registry, kSoundPassPromptZones);
  registry.add<SoundButton>("BSOKAY");
}

}  // namespace skidpad
