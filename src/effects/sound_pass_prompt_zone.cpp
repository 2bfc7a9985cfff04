// SoundPassPromptZone: the prompt zone without a key.
#include "effects/sound_pass_prompt_zone.h"

#include "core/registry/type_registry.h"
#include "effects/sound_switches.h"

namespace skidpad {

// Switches the zone's objects from activateTrigger, which enterPrompt sets and leavePrompt clears;
// both ignore a collider that is not tagged Player.
void SoundPassPromptZone::beforeFirstFrame() {
  switchObject(Sound, true);
  switchObject(textO, false);
  switchObject(TOO, true);
}

void SoundPassPromptZone::onTriggerEnter(Collider& other) {
  // A refused collider leaves TOO as it is, so it stays visible until the car itself enters.
  if (enterPrompt(other)) switchObject(TOO, false);
}

void SoundPassPromptZone::onFrame() {
  if (!activateTrigger) return;
  switchObject(TOO, false);
  // Undoes the showing that enterPrompt did on entry.
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundPassPromptZone::onTriggerExit(Collider& other) {
  if (leavePrompt(other)) switchObject(TOO, false);
}

void SoundPassPromptZone::describe(TypeBuilder<SoundPassPromptZone>& b) {
  b.field("activateTrigger", &SoundPassPromptZone::activateTrigger);
  b.field("TOO", &SoundPassPromptZone::TOO);
  b.field("textO", &SoundPassPromptZone::textO);
  b.field("Sound", &SoundPassPromptZone::Sound);
}

}  // namespace skidpad
