// SoundPromptZone: showing and hiding the prompt as the car enters and leaves.
#include "effects/sound_prompt_zone.h"

#include "core/object/object.h"
#include "core/physics/collider.h"
#include "effects/sound_switches.h"

namespace skidpad {

bool SoundPromptZone::enterPrompt(Collider& other) {
  if (!other.object().compareTag("Player")) return false;
  switchObject(textO, true);
  activateTrigger = true;
  return true;
}

bool SoundPromptZone::leavePrompt(Collider& other) {
  if (!other.object().compareTag("Player")) return false;
  switchObject(textO, false);
  activateTrigger = false;
  return true;
}

}  // namespace skidpad
