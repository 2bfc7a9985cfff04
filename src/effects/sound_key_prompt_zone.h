// SoundKeyPromptZone: a prompt shown while the car is inside; holding E there
// hides the prompt and switches the zone's sound object on. It never switches
// the sound off itself. Each row of kSoundKeyPromptZones is its own component
// type; they behave identically.
#pragma once

#include "core/object/component.h"
#include "core/registry/type_registry.h"

#include <array>
#include <cstddef>

namespace skidpad {

struct SoundPromptZoneKind {
  const char* type;
};

inline constexpr std::array<SoundPromptZoneKind, 2> kSoundKeyPromptZones{{
    {"play_sound_on_triggerD"},
    {"play3_sound_on_triggerD"},
}};

// The behaviour every row shares.
class SoundKeyPromptZoneBase : public Component {
 public:
  // True while the car is inside.
  bool activateTrigger = false;
  // Prompt text shown while the car is inside.
  Ref<Object> textO;
  // Carries the zone's sound.
  Ref<Object> Sound;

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
class SoundKeyPromptZone : public SoundKeyPromptZoneBase {
 public:
  static void describe(TypeBuilder<SoundKeyPromptZone>& b) { describeFields(b); }
};

}  // namespace skidpad
