// Small steps the sound triggers share: switching a scene object on or off
// when the scene has set it, and sounding a zone's audio source.
#pragma once

#include "core/object/ref.h"

namespace skidpad {

class AudioSource;
class Object;

// Activates or deactivates `object`; an unset reference is left alone.
void switchObject(const Ref<Object>& object, bool on);
// A muted source is unmuted and left where it is (so a source already playing
// silently becomes audible); otherwise it starts from the beginning.
void unmuteOrRestart(AudioSource* audio);

}  // namespace skidpad
