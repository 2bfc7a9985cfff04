// SoundCubePromptZone: the self-removing prompt zone with a marker cube.
#include "effects/sound_cube_prompt_zone.h"

#include "core/engine/engine.h"
#include "core/physics/collider.h"
#include "effects/sound_switches.h"

namespace skidpad {

void SoundCubePromptZone::beforeFirstFrame() {
  switchObject(textO, false);
  switchObject(Sound, true);
  switchObject(Cube, false);
}

void SoundCubePromptZone::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  switchObject(textO, true);
  switchObject(Cube, true);
  activateTrigger = true;
  switchObject(Sound, false);
}

void SoundCubePromptZone::onFrame() {
  if (!activateTrigger || !engine().input().getKey(KeyCode::E)) return;
  switchObject(textO, false);
  switchObject(Sound, true);
  engine().destroy(object());
}

void SoundCubePromptZone::onTriggerExit(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  switchObject(textO, false);
  activateTrigger = false;
  engine().destroy(object());
}

void SoundCubePromptZone::describe(TypeBuilder<SoundCubePromptZone>& b) {
  b.field("activateTrigger", &SoundCubePromptZone::activateTrigger);
  b.field("textO", &SoundCubePromptZone::textO);
  b.field("Sound", &SoundCubePromptZone::Sound);
  b.field("Cube", &SoundCubePromptZone::Cube);
}

}  // namespace skidpad
