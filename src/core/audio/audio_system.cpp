// The clip cache and the playback clock of the audio sources.
#include "core/audio/audio_system.h"

#include "core/audio/audio_clip_asset.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/render/presentation_services.h"

namespace skidpad {

AudioSystem& AudioSystem::of(Engine& engine) { return presentationService<AudioSystem>(engine); }

std::shared_ptr<AudioClip> AudioSystem::clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  std::string file = engine_.config().assetsDir + "/" + path;
  std::string error = "no sound decoder is installed";
  if (decoder_) clip = decoder_(file, error);
  if (!clip) Log::error(file + ": " + error);
  clips_[path] = clip;
  return clip;
}

void AudioSystem::endFrame() {
  float dt = engine_.clock().unscaledDeltaTime;
  for (AudioSource* s : sources.items()) s->advance(dt);
}

std::shared_ptr<AudioClip> AudioClipAsset::get(Engine& engine) const {
  if (!clip_ && !tried_ && !path_.empty()) {
    tried_ = true;
    clip_ = AudioSystem::of(engine).clip(path_);
  }
  return clip_;
}

}  // namespace skidpad
