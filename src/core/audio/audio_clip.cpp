// AudioClip construction and length.
#include "core/audio/audio_clip.h"

#include <algorithm>

namespace skidpad {

// Stores decoded samples and raises a channel count or sample rate below 1 to 1, so that frames()
// and length() never divide by zero.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(std::max(1, channels)), sampleRate_(std::max(1, sampleRate)),
      samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

// 88200 samples in 2 channels at 44100 Hz are 44100 frames, so 1 second.
float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

}  // namespace skidpad
