// AudioSystem: the engine's audio state — the clip cache, the enabled audio
// sources, and the clock that moves their playback on. The play, stop and
// one-shot rules live in AudioSource, so a headless run needs nothing more;
// a sound backend mirrors these sources into real voices.
#pragma once

#include "core/audio/audio_clip.h"
#include "core/engine/engine_module.h"
#include "core/render/component_list.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace skidpad {

class AudioSource;
class Engine;

// Decodes a sound file; on failure returns nullptr and says why in `error`.
using AudioDecoder = std::function<std::shared_ptr<AudioClip>(const std::string& path, std::string& error)>;

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  // The engine's audio system, made on first use.
  static AudioSystem& of(Engine& engine);

  // This engine's decoder of sound files (the presentation installs one).
  void setDecoder(AudioDecoder decoder) { decoder_ = std::move(decoder); }

  // The clip of a file under the assets directory, decoded once and shared;
  // nullptr when it cannot be read (logged once per path).
  std::shared_ptr<AudioClip> clip(const std::string& path);

  ComponentList<AudioSource> sources;

  // The player's volumes, 0..1: master over everything, effects over the
  // game's sounds (every sound of the game is an effect).
  float masterVolume = 1;
  float effectsVolume = 1;
  // What a source's own volume is multiplied by in the output.
  float outputGain() const { return masterVolume * effectsVolume; }

  // Moves every playing source on by the frame's real time.
  void endFrame() override;
  // A loading worker decodes the sound files of a scene to come...
  void prepareAssets(const std::vector<std::string>& files) override;
  // ...and the adopt step puts them in the cache before its first frame.
  void sceneLoaded(Scene& scene) override;

 private:
  Engine& engine_;
  AudioDecoder decoder_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  // Decoded by a worker, not yet in the cache.
  std::mutex warmedMutex_;
  std::map<std::string, std::shared_ptr<AudioClip>> warmed_;
};

}  // namespace skidpad
