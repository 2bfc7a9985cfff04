// SoundKeyPromptZone: the E-key prompt zone.
#include "effects/sound_key_prompt_zone.h"

#include "core/engine/engine.h"
#include "effects/sound_switches.h"

namespace skidpad {

void SoundKeyPromptZoneBase::beforeFirstFrame() {
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundKeyPromptZoneBase::onTriggerEnter(Collider& other) { enterPrompt(other); }

void SoundKeyPromptZoneBase::onFrame() {
  if (!activateTrigger || !engine().input().getKey(KeyCode::E)) return;
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundKeyPromptZoneBase::onTriggerExit(Collider& other) { leavePrompt(other); }

}  // namespace skidpad
