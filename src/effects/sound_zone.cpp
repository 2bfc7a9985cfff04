// SoundZone: the entry of a tagged collider.
#include "effects/sound_zone.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "effects/sound_switches.h"

namespace skidpad {

void soundZoneEntered(Component& zone, AudioSource* audio, Object& other, const SoundZoneKind& kind) {
  // A later entry schedules the removal again; the earliest one wins.
  if (kind.destroyAfter > 0) zone.engine().destroy(zone.object(), kind.destroyAfter);
  if (kind.activatesOther) other.setActive(true);
  unmuteOrRestart(audio);
}

void SoundZone::describe(TypeBuilder<SoundZone>& b) { b.state("audio", &SoundZone::audio); }

}  // namespace skidpad
