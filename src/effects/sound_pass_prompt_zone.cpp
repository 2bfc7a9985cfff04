// SoundPassPromptZone: the prompt zone without a key.
#include "effects/sound_pass_prompt_zone.h"

#include "effects/sound_switches.h"

namespace skidpad {

void SoundPassPromptZone::beforeFirstFrame() {
  switchObject(Sound, true);
  switchObject(textO, false);
  switchObject(TOO, true);
}

void SoundPassPromptZone::onTriggerEnter(Collider& other) {
  if (enterPrompt(other)) switchObject(TOO, false);
}

void SoundPassPromptZone::onFrame() {
  if (!activateTrigger) return;
  switchObject(TOO, false);
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundPassPromptZone::onTriggerExit(Collider& other) {
  if (leavePrompt(other)) switchObject(TOO, false);
}

}  // namespace skidpad
