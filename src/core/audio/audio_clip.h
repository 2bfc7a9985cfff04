// AudioClip: a decoded sound — interleaved float samples in -1..1 with their
// channel count and sample rate.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace skidpad {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  // Makes a clip from samples in memory (tests, generated sounds).
  static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  // Frames (samples per channel).
  std::size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  // Length in seconds at pitch 1.
  float length() const;

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace skidpad
