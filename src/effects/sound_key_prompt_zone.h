// SoundKeyPromptZone: a prompt shown while the car is inside; holding E there
// hides the prompt and switches the zone's sound object on. It never switches
// the sound off itself. Each row of kSoundKeyPromptZones is its own component
// type; they behave identically.
#pragma once

#include "core/registry/type_registry.h"
#include "effects/sound_prompt_zone.h"

#include <array>
#include <cstddef>

namespace skidpad {

inline constexpr std::array<SoundPromptZoneKind, 2> kSoundKeyPromptZones{{
    {"play_sound_on_triggerD"},
    {"play3_sound_on_triggerD"},
}};

// The behaviour every row shares.
class SoundKeyPromptZoneBase : public SoundPromptZone {
 public:
  void beforeFirstFrame() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void onTriggerExit(Collider& other) override;

 protected:
  template <class T>
  static void describeFields(TypeBuilder<T>& b) {
    b.field("activateTrigger", static_cast<bool T::*>(&T::activateTrigger));
    b.field("textO", static_cast<Ref<Object> T::*>(&T::textO));
    b.field("Sound", static_cast<Ref<Object> T::*>(&T::Sound));
  }
};

template <std::size_t Row>
using SoundKeyPromptZone = SoundPromptZoneRow<SoundKeyPromptZoneBase, Row>;

}  // namespace skidpad
