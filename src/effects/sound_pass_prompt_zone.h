// SoundPassPromptZone: a zone without a key. Entering it hides TOO for good
// and, from the same frame on while the car is inside, keeps the prompt hidden
// and the zone's sound object on. Each row of kSoundPassPromptZones is its own
// component type; they behave identically.
#pragma once

#include "core/registry/type_registry.h"
#include "effects/sound_prompt_zone.h"

#include <array>
#include <cstddef>

namespace skidpad {

inline constexpr std::array<SoundPromptZoneKind, 3> kSoundPassPromptZones{{
    {"play_sound_on_triggerDD"},
    {"play2_sound_on_triggerDD"},
    {"play4_sound_on_triggerDD"},
}};

// The behaviour every row shares.
class SoundPassPromptZoneBase : public SoundPromptZone {
 public:
  // Shown until the first entry.
  Ref<Object> TOO;

  void beforeFirstFrame() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void onTriggerExit(Collider& other) override;

 protected:
  template <class T>
  static void describeFields(TypeBuilder<T>& b) {
    b.field("activateTrigger", static_cast<bool T::*>(&T::activateTrigger));
    b.field("TOO", static_cast<Ref<Object> T::*>(&T::TOO));
    b.field("textO", static_cast<Ref<Object> T::*>(&T::textO));
    b.field("Sound", static_cast<Ref<Object> T::*>(&T::Sound));
  }
};

template <std::size_t Row>
using SoundPassPromptZone = SoundPromptZoneRow<SoundPassPromptZoneBase, Row>;

}  // namespace skidpad
