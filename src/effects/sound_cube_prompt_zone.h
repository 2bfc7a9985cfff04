// SoundCubePromptZone ("play_sound_on_trigger"): while the car is inside, a
// prompt and a marker cube are shown and the zone's sound object is off;
// holding E inside switches the sound back on, and either that or leaving
// removes the zone for good.
#pragma once

#include "effects/sound_prompt_zone.h"

namespace skidpad {

class SoundCubePromptZone : public SoundPromptZone {
 public:
  // Marker shown from the first entry on.
  Ref<Object> Cube;

  void beforeFirstFrame() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<SoundCubePromptZone>& b);
};

}  // namespace skidpad
