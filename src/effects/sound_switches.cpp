// Shared steps of the sound triggers.
#include "effects/sound_switches.h"

#include "core/audio/audio_source.h"
#include "core/object/object.h"

namespace skidpad {

void switchObject(const Ref<Object>& object, bool on) {
  if (object) object->setActive(on);
}

void unmuteOrRestart(AudioSource* audio) {
  if (!audio) return;
  if (audio->mute)
    audio->mute = false;
  else
    audio->play();
}

}  // namespace skidpad
