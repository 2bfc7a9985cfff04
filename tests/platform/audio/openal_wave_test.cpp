// OpenAL Soft with its `wave` output driver: a playing source puts sound into
// the file, and muting the source silences it.
#include "core/audio/audio_source.h"
#include "platform/audio/openal_audio.h"
#include "platform/presentation.h"
#include "support/probe.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace skidpad::test {
namespace {

// Root mean square of the samples in [from, to). The end is clamped to the recording's length, and
// an empty range gives 0, which avoids a division by zero.
double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, s.size());
  if (from >= to) return 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(OpenAlWave, APlayingSourceIsHeardInTheFileAndMutingSilencesIt) {
  std::string dir = writeTree({});
  std::string wav = dir + "/out.wav";
  std::ofstream(dir + "/alsoft.conf") << "[general]\ndrivers = wave\nfrequency = 22050\nchannels = mono\n[wave]\nfile = "
                                      << wav << "\n";
  // Set before the presentation opens the audio device, because OpenAL Soft takes its driver and
  // output path from the configuration it finds when it starts.
  setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  {
    // The engine lives in this inner block so that it is destroyed, and its output finished,
    // before the file is read back below.
    TestEngine e(SKIDPAD_SOURCE_DIR "/assets");
    registerPresentationTypes(e->types());
    PresentationOptions o;
    o.audio = true;
    Presentation& p = installPresentation(*e, o);
    if (!p.hasSound()) GTEST_SKIP() << "OpenAL Soft's wave output is not available";
    Object& car = e->createObject("Car");
    // Kept inactive while the source is set up, so that it starts with its clip, loop and mute
    // already in place.
    car.setActive(false);
    auto& engineSound = car.addComponent<AudioSource>();
    engineSound.clip = AudioClipAsset(std::string("sounds/engine_loop.wav"));
    engineSound.loop = true;
    engineSound.mute = true;
    car.setActive(true);
    ASSERT_TRUE(engineSound.isPlaying());
    // The wave driver mixes in real time: half a second muted, then a second audible.
    for (int i = 0; i < 90; ++i) {
      // Frame 30 comes after at least 30 * 16 ms = 0.48 s, so the silent window checked below, 0
      // to 0.3 s, ends before it.
      if (i == 30) engineSound.mute = false;
      e->runFrame(1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(e->module<OpenAlAudio>()->activeVoices(), 1);
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr) << "no wave file was written";
  std::vector<float> s(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(f, s.data(), info.frames);
  sf_close(f);
  // Turns a time into an index into the interleaved samples: 1.2 s at 22050 Hz mono is 26460.
  // Whole frames are counted first, so the index falls on a channel boundary.
  auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * info.samplerate) * static_cast<std::size_t>(info.channels); };
  ASSERT_GT(s.size(), at(1.2));
  EXPECT_LT(rms(s, 0, at(0.3)), 0.01) << "muted source was heard";
  EXPECT_GT(rms(s, at(0.9), at(1.2)), 0.05) << "playing source made no sound";
}

}  // namespace
}  // namespace skidpad::test
