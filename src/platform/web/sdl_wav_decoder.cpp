// Sound file decoding in the browser build: WAV files through SDL's loader
// (the native build reads every format through libsndfile).
#include "platform/audio/sndfile_decoder.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace skidpad {

namespace {

// Samples of SDL's formats as floats in -1..1; false for a format not handled.
bool toFloats(const Uint8* data, Uint32 bytes, SDL_AudioFormat format, std::vector<float>& out) {
  switch (format) {
    case AUDIO_U8:
      // Unsigned samples are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
      for (Uint32 i = 0; i < bytes; ++i) out.push_back((static_cast<float>(data[i]) - 128.0f) / 128.0f);
      return true;
    case AUDIO_S16LSB:
      // The bound leaves out an incomplete last sample: 5 bytes give 2 samples.
      for (Uint32 i = 0; i + 1 < bytes; i += 2) {
        int16_t v;
        // Copying the bytes avoids reading an int16_t through a pointer that may not be aligned
        // for it.
        std::memcpy(&v, data + i, 2);
        out.push_back(static_cast<float>(v) / 32768.0f);
      }
      return true;
    case AUDIO_S32LSB:
      for (Uint32 i = 0; i + 3 < bytes; i += 4) {
        int32_t v;
        std::memcpy(&v, data + i, 4);
        out.push_back(static_cast<float>(static_cast<double>(v) / 2147483648.0));
      }
      return true;
    case AUDIO_F32LSB:
      for (Uint32 i = 0; i + 3 < bytes; i += 4) {
        float v;
        std::memcpy(&v, data + i, 4);
        out.push_back(v);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

std::shared_ptr<AudioClip> decodeSoundFile(const std::string& path, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  std::vector<float> samples;
  const bool known = toFloats(data, bytes, wav.format, samples);
  // The samples are already copied, so freeing here covers both the rejection below and the
  // success path.
  SDL_FreeWAV(data);
  // This must come before the modulo below, which would divide by zero with no channels.
  if (!known || wav.channels < 1 || wav.channels > 8 || wav.freq < 1) {
    error = "has an unsupported layout";
    return nullptr;
  }
  // Cuts an incomplete last frame, so every channel has equally many samples: 7 stereo samples
  // become 6.
  samples.resize(samples.size() - samples.size() % wav.channels);
  // The file name without folder or extension is passed as the first argument: "sfx/horn.wav"
  // gives "horn".
  return AudioClip::fromSamples(std::filesystem::path(path).stem().string(), wav.channels, wav.freq,
                                std::move(samples));
}

}  // namespace skidpad
