// SoundKeyPromptZone: the E-key prompt zone.
#include "effects/sound_key_prompt_zone.h"

#include "core/engine/engine.h"
#include "core/physics/collider.h"
#include "effects/sound_switches.h"

namespace skidpad {

void SoundKeyPromptZoneBase::beforeFirstFrame() {
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundKeyPromptZoneBase::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  switchObject(textO, true);
  activateTrigger = true;
}

void SoundKeyPromptZoneBase::onFrame() {
  if (!activateTrigger || !engine().input().getKey(KeyCode::E)) return;
  switchObject(textO, false);
  switchObject(Sound, true);
}

void SoundKeyPromptZoneBase::onTriggerExit(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  switchObject(textO, false);
  activateTrigger = false;
}

}  // namespace skidpad
