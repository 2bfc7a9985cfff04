// SoundKeyPromptZone: the E-key prompt zone.
#include "effects/sound_key_prompt_zone.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "effects/sound_switches.h"

namespace skidpad {

// Starts with the prompt off and the sound on, then leaves entry and exit to enterPrompt and
// leavePrompt. While activateTrigger is set, E hides the prompt and switches the sound on.
void SoundKeyPromptZone::beforeFirstFrame() {
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundKeyPromptZone::onTriggerEnter(Collider& other) { enterPrompt(other); }

void SoundKeyPromptZone::onFrame() {
  // The flag is not cleared here, so the switching repeats on each frame with E down.
  if (!activateTrigger || !engine().input().getKey(KeyCode::E)) return;
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundKeyPromptZone::onTriggerExit(Collider& other) { leavePrompt(other); }

void SoundKeyPromptZone::describe(TypeBuilder<SoundKeyPromptZone>& b) {
  b.field("activateTrigger", &SoundKeyPromptZone::activateTrigger);
  b.field("textO", &SoundKeyPromptZone::textO);
  b.field("Sound", &SoundKeyPromptZone::Sound);
}

}  // namespace skidpad
