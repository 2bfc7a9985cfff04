// SoundButton ("BSOKAY"): plays short clips for a UI button's pointer hover
// and click, each once over whatever its source is playing.
#pragma once

#include "core/audio/audio_source.h"
#include "core/object/component.h"

namespace skidpad {

class SoundButton : public Component {
 public:
  // Plays the clips.
  Ref<AudioSource> new1;
  // Clip for pointer hover.
  AudioClipAsset hover1;
  // Clip for click.
  AudioClipAsset click1;

  void HoverAudio();
  void ClickAudio();

  static void describe(TypeBuilder<SoundButton>& b);
};

}  // namespace skidpad
