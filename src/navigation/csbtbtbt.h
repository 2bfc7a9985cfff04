// CSBTBTBT: back key with a click sound. Escape or "Cancel" plays the click
// once and, 0.2 s of game time later, loads NewLevel by name.
#pragma once

#include "core/audio/audio_source.h"
#include "core/object/component.h"

#include <string>

namespace skidpad {

class CSBTBTBT : public Component {
 public:
  // Scene loaded on the back key.
  std::string NewLevel = "levelMenuB";
  // Plays the click sound.
  Ref<AudioSource> new1;
  // The click sound.
  AudioClipAsset new2;

  void onFrame() override;

  static void describe(TypeBuilder<CSBTBTBT>& b);

 private:
  // Loads NewLevel, read when the wait ends, whatever the first argument holds.
  void DoChangeScene(const std::string& sceneToChangeTo, float delay);
};

}  // namespace skidpad
