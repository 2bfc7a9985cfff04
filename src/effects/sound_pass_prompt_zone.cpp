// SoundPassPromptZone: the prompt zone without a key.
#include "effects/sound_pass_prompt_zone.h"

#include "effects/sound_switches.h"

namespace skidpad {

void SoundPassPromptZoneBase::beforeFirstFrame() {
  switchObject(Sound, true);
  switchObject(textO, false);
  switchObject(TOO, true);
}

void SoundPassPromptZoneBase::onTriggerEnter(Collider& other) {
  if (enterPrompt(other)) switchObject(TOO, false);
}

void SoundPassPromptZoneBase::onFrame() {
  if (!activateTrigger) return;
  switchObject(TOO, false);
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundPassPromptZoneBase::onTriggerExit(Collider& other) {
  if (leavePrompt(other)) switchObject(TOO, false);
}

}  // namespace skidpad
