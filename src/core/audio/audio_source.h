// AudioSource: plays a clip from its object. play() starts the clip from the
// beginning, also when it is already playing; stop() ends it; playOneShot()
// plays a clip once over whatever is playing without stopping it. The volume
// is kept within 0..1; a muted source goes on playing silently. With
// playOnAwake the clip starts whenever the source is enabled (its object
// activated), and disabling the source stops it.
#pragma once

#include "core/audio/audio_clip_asset.h"
#include "core/object/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace skidpad {

class AudioSource : public Component {
 public:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;
    uint64_t serial = 0;
  };

  AudioClipAsset clip;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  // 0 plays flat (2D); 1 places the sound at the object (3D).
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;

  void play();
  void stop();
  void playOneShot(const AudioClipAsset& oneShot, float volumeScale = 1);
  // Whether the source's own clip is playing (one-shots do not count).
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }

  float volume() const { return volume_; }
  void setVolume(float v);
  float pitch() const { return pitch_; }
  void setPitch(float p) { pitch_ = p; }

  // The clip being played, resolved from `clip`.
  std::shared_ptr<AudioClip> currentClip() const;
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // Bumped by every play(), so a backend can restart its voice.
  uint64_t playSerial() const { return playSerial_; }

  // Moves playback on by `dt` seconds of real time; clips that reach their end stop.
  void advance(float dt);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<AudioSource>& b);

 private:
  float volume_ = 1;
  float pitch_ = 1;
  bool playing_ = false;
  float time_ = 0;
  uint64_t playSerial_ = 0;
  uint64_t oneShotSerial_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace skidpad
