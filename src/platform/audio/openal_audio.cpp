// Mirroring audio sources into OpenAL voices.
#include "platform/audio/openal_audio.h"

#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/engine/engine.h"
#include "core/object/object.h"
#include "core/render/camera.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

// Keeps a set of OpenAL voices in step with the engine's audio sources. After open() has set up
// the device and context, endFrame() places the listener, syncs each source with its voices and
// releases the voices of sources that are gone. Sample buffers are cached per clip and shared by
// the sources that play it. On failure the half-built object is destroyed on return, which its
// destructor handles by testing the handles.
std::unique_ptr<OpenAlAudio> OpenAlAudio::open(Engine& engine, std::string& error, const std::string& device) {
  std::unique_ptr<OpenAlAudio> a(new OpenAlAudio(engine));
  a->device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (!a->device_) {
    error = "no sound output device can be opened";
    return nullptr;
  }
  a->context_ = alcCreateContext(a->device_, nullptr);
  if (!a->context_ || !alcMakeContextCurrent(a->context_)) {
    error = "the sound device refused a context";
    return nullptr;
  }
  // Under this model, with OpenAL's default rolloff, a source with minDistance 2 heard from 8
  // units away plays at 2 / 8 = 0.25 of its gain. Nearer than the minimum it gets no louder, and
  // beyond the maximum no quieter.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return a;
}

OpenAlAudio::~OpenAlAudio() {
  // The order matters: OpenAL refuses to delete a buffer still attached to a source, and deleting
  // either needs the current context. The context is then detached before it is destroyed, and the
  // device closes last.
  for (auto& [src, v] : voices_) release(v);
  for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void OpenAlAudio::sceneLoaded(Scene&) {
  for (AudioSource* s : AudioSystem::of(engine_).sources.items())
    if (auto clip = s->currentClip()) bufferFor(clip);
}

ALuint OpenAlAudio::bufferFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  // The key is a bare address, which a new clip may reuse after the old one dies. The expired weak
  // pointer reveals that, and the stale buffer is replaced.
  if (it != buffers_.end() && !it->second.first.expired()) return it->second.second;
  if (it != buffers_.end()) {
    alDeleteBuffers(1, &it->second.second);
    buffers_.erase(it);
  }
  // OpenAL takes mono or stereo 16-bit; other layouts are mixed down to mono.
  int channels = clip->channels();
  int outChannels = channels == 2 ? 2 : 1;
  std::vector<int16_t> pcm(clip->frames() * static_cast<std::size_t>(outChannels));
  const auto& s = clip->samples();
  for (std::size_t f = 0; f < clip->frames(); ++f)
    for (int c = 0; c < outChannels; ++c) {
      float v = 0;
      if (outChannels == channels) {
        v = s[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      } else {
        // Averages the channels: a four-channel frame of 0.8, 0.4, 0 and 0 becomes 0.3.
        for (int k = 0; k < channels; ++k) v += s[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(k)];
        v /= static_cast<float>(channels);
      }
      // Clamping first keeps the product within 16 bits, so a sample of 1.5 becomes 32767;
      // converting an out-of-range float would be undefined.
      pcm[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
          static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    }
  ALuint buf = 0;
  alGenBuffers(1, &buf);
  alBufferData(buf, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
  buffers_[clip.get()] = {clip, buf};
  return buf;
}

void OpenAlAudio::release(SourceVoices& v) {
  // A source of 0 means no voice is held, so releasing twice does no harm.
  auto drop = [](Voice& voice) {
    if (!voice.source) return;
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
    voice.source = 0;
  };
  drop(v.main);
  for (auto& o : v.oneShots) drop(o);
  v.oneShots.clear();
}

void OpenAlAudio::sync(AudioSource& s, SourceVoices& v) {
  Vec3 p = s.transform().position();
  // Blending is all or nothing: from 0.5 up the source sits in the world, below that it is pinned
  // to the listener at offset zero.
  bool positional = s.spatialBlend >= 0.5f;
  auto place = [&](ALuint src, float gain) {
    alSourcef(src, AL_GAIN, s.mute ? 0.0f : gain);
    // OpenAL needs a positive pitch, so -1 plays forwards at 1 and 0 becomes 0.01.
    alSourcef(src, AL_PITCH, std::clamp(std::fabs(s.pitch()), 0.01f, 4.0f));
    alSourcei(src, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    if (positional) {
      // OpenAL is right-handed: mirror z.
      alSource3f(src, AL_POSITION, p.x, p.y, -p.z);
      alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
      alSourcef(src, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
    } else {
      alSource3f(src, AL_POSITION, 0, 0, 0);
    }
  };

  // The source's own clip.
  auto clip = s.currentClip();
  if (s.isPlaying() && clip) {
    if (!v.main.source) alGenSources(1, &v.main.source);
    // A new serial means the source was started again, and a new clip needs another buffer;
    // otherwise the voice plays on undisturbed. It is stopped first because a playing source
    // cannot change its buffer, and the offset is set once the buffer it refers to is attached.
    if (v.main.serial != s.playSerial() || v.main.clip != clip.get()) {
      alSourceStop(v.main.source);
      alSourcei(v.main.source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
      alSourcef(v.main.source, AL_SEC_OFFSET, s.time());
      v.main.serial = s.playSerial();
      v.main.clip = clip.get();
      alSourcePlay(v.main.source);
    }
    alSourcei(v.main.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    place(v.main.source, s.volume());
  } else if (v.main.source) {
    alSourceStop(v.main.source);
    v.main.serial = 0;
    // The null clip matches no real one, so the next play attaches the buffer afresh and starts
    // from the source's own time, even under an unchanged serial.
    v.main.clip = nullptr;
  }

  // One-shots: a voice each, dropped when it has finished.
  for (const auto& shot : s.oneShots()) {
    // Serials must rise for this to start each shot once: with 7 as the last one, a list of 6, 7
    // and 8 starts only 8.
    if (shot.serial <= v.lastOneShot) continue;
    v.lastOneShot = shot.serial;
    Voice voice;
    alGenSources(1, &voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(bufferFor(shot.clip)));
    place(voice.source, std::min(1.0f, s.volume() * shot.volumeScale));
    alSourcePlay(voice.source);
    v.oneShots.push_back(voice);
  }
  // Voice has no destructor, so the OpenAL source is deleted here before its entry leaves the
  // list.
  std::erase_if(v.oneShots, [&](Voice& voice) {
    ALint state = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      place(voice.source, s.volume());
      return false;
    }
    alDeleteSources(1, &voice.source);
    return true;
  });
}

void OpenAlAudio::endFrame() {
  alcMakeContextCurrent(context_);
  if (Camera* cam = Camera::main(engine_)) {
    Transform& t = cam->transform();
    Vec3 p = t.position(), f = t.forward(), u = t.up();
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    // Forward comes first, then up, both with z mirrored as for the source positions.
    float orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }
  // Entries not marked again below belong to sources no longer listed. Their pointer serves only
  // as a key and is not followed, since the source may be destroyed.
  for (auto& [src, v] : voices_) v.seen = false;
  alListenerf(AL_GAIN, AudioSystem::of(engine_).outputGain());
  for (AudioSource* s : AudioSystem::of(engine_).sources.items()) {
    SourceVoices& v = voices_[s];
    v.seen = true;
    sync(*s, v);
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    release(it->second);
    it = voices_.erase(it);
  }
}

int OpenAlAudio::activeVoices() const {
  int n = 0;
  for (auto& [src, v] : voices_) {
    ALint state = 0;
    if (v.main.source) {
      alGetSourcei(v.main.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) ++n;
    }
    // One-shots are counted without asking OpenAL, so one that has just finished still counts
    // until the next endFrame().
    n += static_cast<int>(v.oneShots.size());
  }
  return n;
}

}  // namespace skidpad
