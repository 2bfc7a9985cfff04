// Decodes WAV, OGG Vorbis, FLAC and the other formats libsndfile reads into clips.
#pragma once

#include "core/audio/audio_clip.h"

#include <memory>
#include <string>

namespace skidpad {

// The clip of a sound file, or nullptr with the reason in `error`.
std::shared_ptr<AudioClip> decodeSoundFile(const std::string& path, std::string& error);

}  // namespace skidpad
