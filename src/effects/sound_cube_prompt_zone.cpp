// SoundCubePromptZone: the self-removing prompt zone with a marker cube.
#include "effects/sound_cube_prompt_zone.h"

#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/physics/collider.h"
#include "core/registry/type_registry.h"
#include "effects/sound_switches.h"

namespace skidpad {

void SoundCubePromptZone::beforeFirstFrame() {
  switchObject(textO, false);
  switchObject(Sound, true);
  switchObject(Cube, false);
}

void SoundCubePromptZone::onTriggerEnter(Collider& other) {
  // The cube comes on between the prompt and the flag, so this zone keeps its own order.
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
  if (leavePrompt(other)) engine().destroy(object());
}

void SoundCubePromptZone::describe(TypeBuilder<SoundCubePromptZone>& b) {
  using Self = SoundCubePromptZone;
  b.field("activateTrigger", static_cast<bool Self::*>(&Self::activateTrigger));
  b.field("textO", static_cast<Ref<Object> Self::*>(&Self::textO));
  b.field("Sound", static_cast<Ref<Object> Self::*>(&Self::Sound));
  b.field("Cube", &Self::Cube);
}

}  // namespace skidpad
