// SoundPromptZone: what the sound prompt zones share. While the car is inside,
// the prompt text shows and activateTrigger is set; each zone adds what it does
// with its sound object. Each family is one class registered under every name of its
// table.
#pragma once

#include "core/object/component.h"

#include <cstddef>

namespace skidpad {

struct SoundPromptZoneKind {
  const char* type;
};

class SoundPromptZone : public Component {
 public:
  // True while the car is inside.
  bool activateTrigger = false;
  // Prompt text shown while the car is inside.
  Ref<Object> textO;
  // Carries the zone's sound.
  Ref<Object> Sound;

 protected:
  // When `other` is the player: shows the prompt, marks the car inside and
  // returns true.
  bool enterPrompt(Collider& other);
  // When `other` is the player: hides the prompt, marks the car outside and
  // returns true.
  bool leavePrompt(Collider& other);
};

}  // namespace skidpad
