// SoundPassPromptZone: a zone without a key. Entering it hides TOO for good
// and, from the same frame on while the car is inside, keeps the prompt hidden
// and the zone's sound object on. One class under each name of
// kSoundPassPromptZones; they behave identically.
#pragma once

#include "effects/sound_prompt_zone.h"

#include <array>
#include <cstddef>

namespace skidpad {

inline constexpr std::array<SoundPromptZoneKind, 3> kSoundPassPromptZones{{
    {"play_sound_on_triggerDD"},
    {"play2_sound_on_triggerDD"},
    {"play4_sound_on_triggerDD"},
}};

// One class for every name of the table.
class SoundPassPromptZone : public SoundPromptZone {
 public:
  // Shown until the first entry.
  Ref<Object> TOO;

  void beforeFirstFrame() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<SoundPassPromptZone>& b);
};

}  // namespace skidpad
