// AudioClipAsset: a scene setting naming a sound file ("sounds/click.wav",
// under the assets directory). The clip is loaded through the engine's clip
// cache the first time it is needed; a clip can also be set from code.
#pragma once

#include "core/audio/audio_clip.h"
#include "core/registry/field_codec_fwd.h"

#include <memory>
#include <string>

namespace skidpad {

class Engine;

class AudioClipAsset {
 public:
  AudioClipAsset() = default;
  AudioClipAsset(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
  explicit AudioClipAsset(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty() && !clip_; }
  // The clip, loading it on first use; nullptr when none is set or it cannot
  // be loaded (the cache logs why, once).
  std::shared_ptr<AudioClip> get(Engine& engine) const;

 private:
  std::string path_;
  mutable std::shared_ptr<AudioClip> clip_;
  mutable bool tried_ = false;
};

template <>
struct FieldCodec<AudioClipAsset> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a sound file path"; }
  static void load(AudioClipAsset& v, const nlohmann::json& j, ReferenceResolver&);
  static nlohmann::json read(const AudioClipAsset& v);
};

}  // namespace skidpad
