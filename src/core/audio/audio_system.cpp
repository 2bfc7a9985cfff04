// The clip cache and the playback clock of the audio sources.
#include "core/audio/audio_system.h"

#include <nlohmann/json.hpp>

#include "core/audio/audio_clip_asset.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/render/presentation_services.h"

namespace skidpad {

// Turns sound paths into shared clips and advances the enabled sources. A clip enters the cache
// either through clip(), which decodes on demand, or through prepareAssets, which decodes into
// warmed_ on a loading worker until sceneLoaded moves it over. The mutex guards warmed_ but not
// clips_, so prepareAssets must not touch the cache.
AudioSystem& AudioSystem::of(Engine& engine) { return presentationService<AudioSystem>(engine); }

std::shared_ptr<AudioClip> AudioSystem::clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  std::string file = engine_.config().assetsDir + "/" + path;
  std::string error = "no sound decoder is installed";
  if (decoder_) clip = decoder_(file, error);
  if (!clip) Log::error(file + ": " + error);
  // A failure is stored as nullptr, so later calls return it without decoding or logging again.
  clips_[path] = clip;
  return clip;
}

void AudioSystem::prepareAssets(const std::vector<std::string>& files) {
  if (!decoder_) return;
  for (const std::string& path : files) {
    if (!path.ends_with(".wav") && !path.ends_with(".ogg")) continue;
    // A file that does not decode is left to clip(), which reports it.
    std::string error;
    // Decoding runs outside the lock, so sceneLoaded waits at most for a map insertion.
    std::shared_ptr<AudioClip> clip = decoder_(engine_.config().assetsDir + "/" + path, error);
    if (!clip) continue;
    std::lock_guard lock(warmedMutex_);
    warmed_.emplace(path, std::move(clip));
  }
}

void AudioSystem::sceneLoaded(Scene&) {
  std::lock_guard lock(warmedMutex_);
  // emplace leaves a path already in the cache as it is, so a clip in use stays the shared one.
  for (auto& [path, clip] : warmed_) clips_.emplace(path, std::move(clip));
  warmed_.clear();
}

void AudioSystem::endFrame() {
  float dt = engine_.clock().unscaledDeltaTime;
  // A source that stops may disable another one, which leaves a null behind.
  for (AudioSource* s : sources.items())
    if (s) s->advance(dt);
}

void FieldCodec<AudioClipAsset>::load(AudioClipAsset& v, const nlohmann::json& j, ReferenceResolver&) {
  if (j.is_null()) {
    v = AudioClipAsset();
    return;
  }
  if (!j.is_string()) throw FieldError("expected a sound file path");
  v = AudioClipAsset(j.get<std::string>());
}

nlohmann::json FieldCodec<AudioClipAsset>::read(const AudioClipAsset& v) {
  // A clip set from code has no path, so it is written as null.
  return v.path().empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path());
}

std::shared_ptr<AudioClip> AudioClipAsset::get(Engine& engine) const {
  if (!clip_ && !tried_ && !path_.empty()) {
    // Set before the lookup so that this asset asks the cache only once, even if that fails.
    tried_ = true;
    clip_ = AudioSystem::of(engine).clip(path_);
  }
  return clip_;
}

}  // namespace skidpad
