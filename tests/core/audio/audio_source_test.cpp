// AudioSource state rules with no sound device: volume clamp, play restarts,
// one-shots over the current sound, clips ending, looping, play on awake.
#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/log.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Plays generated clips through an AudioSource and checks its state while engine frames move the
// clock, with no sound being heard. Clips hold 1000 samples for each second, so their length
// follows from the sample count. Most tests get a source from the fixture, start it, advance time
// with run and then read isPlaying, time or the list of one-shots. The last test swaps in a
// decoder that fails, to check how a missing file is reported.
std::shared_ptr<AudioClip> tone(float seconds) {
  return AudioClip::fromSamples("tone", 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
}

struct AudioFixture : ::testing::Test {
  // The object is inactive while the component is added and its fields are set, because
  // playOnAwake acts on activation. On an active object that moment would pass inside
  // addComponent, before the clip was there.
  AudioSource& source(float seconds, bool playOnAwake = false) {
    Object& o = e->createObject("Car");
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = tone(seconds);
    s.playOnAwake = playOnAwake;
    o.setActive(true);
    return s;
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest count of 0.02 s frames, so a product that lands just under
    // a whole number does not lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) e->runFrame(0.02f);
  }
  TestEngine e;
};

TEST_F(AudioFixture, VolumeIsKeptWithinZeroAndOne) {
  auto& s = source(1);
  for (auto [in, out] : {std::pair{1.4f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}}) {
    s.setVolume(in);
    EXPECT_FLOAT_EQ(s.volume(), out) << in;
  }
}

TEST_F(AudioFixture, PlayRestartsFromTheBeginningEvenWhenPlaying) {
  auto& s = source(1);
  s.play();
  run(0.6f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.6f, 1e-3);
  uint64_t serial = s.playSerial();
  s.play();
  EXPECT_EQ(s.time(), 0);
  // The serial grows with each play, which tells a restart apart from a sound that simply went on.
  EXPECT_GT(s.playSerial(), serial);
  run(0.6f);
  EXPECT_TRUE(s.isPlaying());  // 1.2 s after the first play, but only 0.6 s into the restarted clip
  run(0.5f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, OneShotPlaysOverTheCurrentSoundWithoutStoppingIt) {
  auto& s = source(2);
  s.play();
  run(0.2f);
  s.playOneShot(tone(0.5f));
  s.playOneShot(tone(0.5f));
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.oneShots().size(), 2u);
  EXPECT_NEAR(s.time(), 0.2f, 1e-3);
  // This takes the one-shots past their 0.5 s while the main clip is only 0.8 s into its 2 s.
  run(0.6f);
  EXPECT_TRUE(s.oneShots().empty());
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioFixture, AOneShotAloneDoesNotCountAsPlaying) {
  auto& s = source(2);
  s.playOneShot(tone(0.5f));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShots().size(), 1u);
}

TEST_F(AudioFixture, LoopingClipsGoOnAndStopEndsThem) {
  auto& s = source(0.5f);
  s.loop = true;
  s.play();
  run(1.3f);
  EXPECT_TRUE(s.isPlaying());
  // The time wraps at the clip's end: 1.3 s is two full rounds of 0.5 s plus 0.3 s.
  EXPECT_NEAR(s.time(), 0.3f, 1e-3);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, MutedSourcesKeepPlayingAndPitchScalesTheClock) {
  auto& s = source(1);
  s.mute = true;
  s.setPitch(2);
  s.play();
  // At pitch 2 the clip moves 0.8 s in 0.4 s of game time, so the next 0.2 s takes it past its 1 s
  // end. Muting changes none of this.
  run(0.4f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.8f, 1e-3);
  run(0.2f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnActivationAndDeactivationStops) {
  auto& s = source(5, true);
  EXPECT_TRUE(s.isPlaying());
  s.object().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  // Play on awake applies to every activation, not just the first.
  s.object().setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioFixture, PlayWithoutAClipDoesNothing) {
  Object& o = e->createObject("Empty");
  auto& s = o.addComponent<AudioSource>();
  s.play();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, AMissingFileIsLoggedOnceAndLeavesTheSourceSilent) {
  AudioSystem::of(*e).setDecoder([](const std::string&, std::string& error) {
    error = "cannot be opened";
    return std::shared_ptr<AudioClip>();
  });
  Log::clear();
  Object& o = e->createObject("Broken");
  auto& s = o.addComponent<AudioSource>();
  s.clip = AudioClipAsset(std::string("sounds/missing.wav"));
  s.play();
  s.play();
  EXPECT_FALSE(s.isPlaying());
  // Two plays give one line, so the failure is remembered and not reported again.
  ASSERT_EQ(Log::lines().size(), 1u);
  EXPECT_NE(Log::lines()[0].text.find("sounds/missing.wav: cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test
