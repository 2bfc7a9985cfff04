// SoundZone: trigger volumes that sound their own audio source when a collider
// with the row's tag enters. The one-shot rows also remove their object (and
// the sound with it) a fixed time after the entry; the plain rows first
// activate the entering object. One class, registered under the name of each
// row of kSoundZones with that row.
#pragma once

#include "core/audio/audio_source.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/physics/collider.h"

#include <array>
#include <cstddef>

namespace skidpad {

struct SoundZoneKind {
  const char* type;
  const char* tag;
  // Seconds after an entry until the zone's object is destroyed; 0 keeps it.
  float destroyAfter;
  // The entering object is activated first.
  bool activatesOther;
};

inline constexpr std::array<SoundZoneKind, 6> kSoundZones{{
    {"TireTriggerSoundDestroy", "Player", 2.6f, false},
    {"TireTriggerSoundDestroy1", "Player", 1.0f, false},
    {"TireTriggerSoundDestroy2", "Player", 1.7f, false},
    {"HitTriggerSoundN", "Hit", 0, false},
    {"HitTriggerSound", "Hit", 0, true},
    {"TireTriggerSound", "Pick Up", 0, true},
}};

// What every zone does on an entry that carries its tag.
void soundZoneEntered(Component& zone, AudioSource* audio, Object& other, const SoundZoneKind& kind);

class SoundZone : public Component {
 public:
  const SoundZoneKind& kind() const { return row<SoundZoneKind>(); }

  void beforeFirstFrame() override { audio = object().getComponent<AudioSource>(); }
  void onTriggerEnter(Collider& other) override {
    if (other.object().compareTag(kind().tag)) soundZoneEntered(*this, audio.get(), other.object(), kind());
  }

  static void describe(TypeBuilder<SoundZone>& b);

 private:
  // The audio source on the zone's own object.
  Ref<AudioSource> audio;
};

}  // namespace skidpad
