// OpenAlAudio: plays the engine's audio sources through OpenAL Soft. Each
// frame it mirrors every source's state (playing, restarts, volume, pitch,
// mute, loop, position) into an OpenAL voice and starts a voice for each new
// one-shot; the listener follows the main camera.
#pragma once

#include "core/engine/engine_module.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace skidpad {

class AudioClip;
class AudioSource;
class Engine;

class OpenAlAudio : public EngineModule {
 public:
  // Opens the default output device (or the named one); on failure returns
  // nullptr with the reason in `error`.
  static std::unique_ptr<OpenAlAudio> open(Engine& engine, std::string& error, const std::string& device = "");
  ~OpenAlAudio() override;

  void endFrame() override;
  // Makes the buffers of a new scene's sources before its first frame.
  void sceneLoaded(Scene& scene) override;
  // Voices sounding now (main clips and one-shots).
  int activeVoices() const;

 private:
  struct Voice {
    ALuint source = 0;
    uint64_t serial = 0;
    const AudioClip* clip = nullptr;
  };
  struct SourceVoices {
    Voice main;
    uint64_t lastOneShot = 0;
    std::vector<Voice> oneShots;
    bool seen = false;
  };

  explicit OpenAlAudio(Engine& engine) : engine_(engine) {}
  ALuint bufferFor(const std::shared_ptr<AudioClip>& clip);
  void sync(AudioSource& s, SourceVoices& v);
  static void release(SourceVoices& v);

  Engine& engine_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::map<const AudioClip*, std::pair<std::weak_ptr<AudioClip>, ALuint>> buffers_;
  std::map<AudioSource*, SourceVoices> voices_;
};

}  // namespace skidpad
