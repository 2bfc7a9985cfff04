// AudioSource playback rules: play, stop, one-shots, volume and the clock.
#include "core/audio/audio_source.h"

#include "core/audio/audio_system.h"
#include "core/registry/type_registry.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

// Keeps playback as plain state: whether the main clip plays, its time, and a list of one-shots
// with their own times. play and stop set that state, and advance, called by
// AudioSystem::endFrame, moves it on and ends what has run out. Enabling adds the source to the
// system's list and disabling removes it.
std::shared_ptr<AudioClip> AudioSource::currentClip() const { return clip.get(engine()); }

void AudioSource::play() {
  if (!currentClip()) {
    playing_ = false;
    return;
  }
  playing_ = true;
  time_ = 0;
  ++playSerial_;
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
}

void AudioSource::playOneShot(const AudioClipAsset& oneShot, float volumeScale) {
  auto c = oneShot.get(engine());
  if (!c) return;
  oneShots_.push_back({std::move(c), std::max(0.0f, volumeScale), 0, ++oneShotSerial_});
}

// NaN is replaced first because std::clamp would pass it through.
void AudioSource::setVolume(float v) { volume_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }

void AudioSource::advance(float dt) {
  // A negative pitch also moves time forward: pitch -2 with dt 0.5 steps 1 second.
  float step = dt * std::fabs(pitch_);
  if (playing_) {
    time_ += step;
    float length = currentClip() ? currentClip()->length() : 0;
    // Ends a source whose clip is gone or empty, and keeps a zero length out of fmod below.
    if (length <= 0) {
      playing_ = false;
      time_ = 0;
    } else if (time_ >= length) {
      if (loop) {
        // Keeps the overshoot: time 2.3 in a clip of length 2 goes on from 0.3.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (auto& s : oneShots_) s.time += step;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

// The described field is bound to volume_ itself, not to setVolume, so its starting value is
// clamped here.
void AudioSource::onCreate() { setVolume(volume_); }

void AudioSource::onEnable() {
  AudioSystem::of(engine()).sources.add(this);
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  stop();
  oneShots_.clear();
  AudioSystem::of(engine()).sources.remove(this);
}

void AudioSource::describe(TypeBuilder<AudioSource>& b) {
  b.field("clip", &AudioSource::clip);
  b.field("loop", &AudioSource::loop);
  b.field("playOnAwake", &AudioSource::playOnAwake);
  b.field("mute", &AudioSource::mute);
  b.field("volume", &AudioSource::volume_).range(0, 1);
  b.field("pitch", &AudioSource::pitch_).range(-3, 3);
  b.field("spatialBlend", &AudioSource::spatialBlend).range(0, 1);
  b.field("minDistance", &AudioSource::minDistance).range(0);
  b.field("maxDistance", &AudioSource::maxDistance).range(0);
  b.state("isPlaying", &AudioSource::playing_);
  b.operation("play", &AudioSource::play);
  b.operation("stop", &AudioSource::stop);
}

}  // namespace skidpad
