// Sound file decoding through libsndfile.
#include "platform/audio/sndfile_decoder.h"

#include <sndfile.h>

#include <filesystem>
#include <vector>

namespace skidpad {

// Reads the whole sound in one call as interleaved floats and passes them to an AudioClip named
// after the file's stem. A file that cannot be opened, or whose header is out of range, gives null
// with `error` set.
std::shared_ptr<AudioClip> decodeSoundFile(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames < 0 || info.frames > (1 << 28)) {
    sf_close(f);
    error = "has an unsupported layout";
    return nullptr;
  }
  std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  sf_count_t read = sf_readf_float(f, samples.data(), info.frames);
  sf_close(f);
  // A short read keeps the frames that arrived; a negative count gives zero samples.
  samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
  return AudioClip::fromSamples(std::filesystem::path(path).stem().string(), info.channels, info.samplerate,
                                std::move(samples));
}

}  // namespace skidpad
