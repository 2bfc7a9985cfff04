// SoundKeyPromptZone: a prompt shown while the car is inside; holding E there
// hides the prompt and switches the zone's sound object on. It never switches
// the sound off itself. One class under each name of kSoundKeyPromptZones;
// they behave identically.
#pragma once

#include "effects/sound_prompt_zone.h"

#include <array>
#include <cstddef>

namespace skidpad {

inline constexpr std::array<SoundPromptZoneKind, 2> kSoundKeyPromptZones{{
    {"play_sound_on_triggerD"},
    {"play3_sound_on_triggerD"},
}};

// One class for every name of the table.
class SoundKeyPromptZone : public SoundPromptZone {
 public:
  void beforeFirstFrame() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<SoundKeyPromptZone>& b);
};

}  // namespace skidpad
