// The car audio on a car whose gearbox and skid-mark states the test sets:
// rolling pitch and volume, the engine pitch and its dip during a gear change,
// the skid sound, bumps, and stopping and restarting with control.
#include "vehicle/car_audio.h"

#include "core/audio/audio_clip.h"
#include "core/audio/audio_source.h"
#include "vehicle/car_fixture.h"
#include "vehicle/skid_marks_types.h"

#include <gtest/gtest.h>

#include <array>

namespace skidpad::test {
namespace {

// Drives the car audio one frame at a time and reads the result from its audio sources. The rig
// disables the car, gearbox and skid-mark components, so their fields keep what a test writes and
// act as plain inputs. These constants give each source's position, which matches the order in
// which the rig adds them to the sounds object. Tests tell a sound that kept playing from one that
// was restarted by comparing play serials, since both report that they are playing.
enum : std::size_t { kEngine, kSkid, kRolling, kBump };

// A car9, its gearbox and four skid-mark components, all disabled so that only
// the fields the test sets count, and the audio object with four sources.
struct AudioRig {
  // With fewer than four sources the remaining entries of src stay null, so such a test must not
  // call playing() or serials(), or ask source() for a missing index.
  explicit AudioRig(bool controlled = true, int sources = 4) {
    registerVehicleTypes(e->types());
    registerSkidMarkTypes(e->types());
    Object& root = e->createObject("Car");
    car = &root.addRegistered<WheelCar>("car9");
    car->setEnabled(false);
    car->controlled = controlled;
    gb = &root.addRegistered<GearBox>("GearBox9");
    gb->setEnabled(false);
    Object& sounds = e->createObject("Sounds", &root.transform());
    audio = &sounds.addRegistered<CarAudio>("AudioControl9");
    audio->car1 = car;
    audio->GB = gb;
    for (std::size_t k = 0; k < 4; ++k) {
      Object& w = e->createObject("Wheel" + std::to_string(k), &root.transform());
      sm[k] = &w.addRegistered<SkidMarks>("skidMarks9");
      sm[k]->setEnabled(false);
      audio->SM.emplace_back(sm[k]);
    }
    auto clip = AudioClip::fromSamples("tone", 1, 8000, std::vector<float>(8000, 0.1f));
    for (int k = 0; k < sources; ++k) {
      AudioSource& s = sounds.addComponent<AudioSource>();
      s.playOnAwake = false;
      // A looping clip does not run out by itself, so a source that is silent in a check was
      // stopped or never started.
      s.loop = true;
      s.clip = AudioClipAsset(clip);
      src[static_cast<std::size_t>(k)] = &s;
    }
  }
  AudioSource& source(std::size_t k) const { return *src[k]; }
  void playing(std::array<bool, 4> expected) const {
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(src[k]->isPlaying(), expected[k]) << "source " << k;
  }
  // Reads all four sources, so it needs a rig with the full set. A serial grows by one with each
  // start.
  std::array<uint64_t, 4> serials() const {
    return {src[0]->playSerial(), src[1]->playSerial(), src[2]->playSerial(), src[3]->playSerial()};
  }

  TestEngine e;
  WheelCar* car = nullptr;
  GearBox* gb = nullptr;
  CarAudio* audio = nullptr;
  std::array<SkidMarks*, 4> sm{};
  std::array<AudioSource*, 4> src{};
};

TEST(CarAudio, RollingPitchStepsPerWholeKmhAndVolumeStopsAt14) {
  struct Step {
    float kmh;
    float pitch;
    float volume;
  };
  AudioRig rig;
  const Step steps[] = {
      {7, 1.098f, 0.35f},
      {99.9f, 1 + 0.014f * 99, 0.35f},  // volume no longer written above 14 km/h
      {13.9f, 1 + 0.014f * 13, 0.695f},
      {14, 1 + 0.014f * 14, 0.695f},
      {0, 1, 0},
      {150, 1 + 0.014f * 150, 0},  // not clamped to maxPitch
  };
  for (const Step& s : steps) {
    rig.gb->speed = s.kmh;
    frame(*rig.e);
    EXPECT_NEAR(rig.source(kRolling).pitch(), s.pitch, 1e-6) << s.kmh;
    EXPECT_NEAR(rig.source(kRolling).volume(), s.volume, 1e-6) << s.kmh;
  }
}

TEST(CarAudio, EngineFollowsTheRevolutionsAndDipsDuringAGearChange) {
  AudioRig rig;
  rig.gb->currentPitch = 2.4f;
  rig.source(kEngine).setVolume(0.5f);
  frame(*rig.e);
  // Engine pitch is half the gearbox pitch, 2.4 / 2 = 1.2, and the volume climbs by 0.05 a frame,
  // from 0.5 to 0.55.
  EXPECT_NEAR(rig.source(kEngine).pitch(), 1.2f, 1e-6);
  EXPECT_NEAR(rig.source(kEngine).volume(), 0.55f, 1e-6);

  rig.gb->shiftinGear = true;
  frame(*rig.e);
  EXPECT_NEAR(rig.source(kEngine).volume(), 0.5f, 1e-6);
  for (int k = 0; k < 20; ++k) frame(*rig.e);
  // The volume falls in steps of 0.05 and the sums are not exact, so the last step may end near
  // 0.2 or near 0.15. The test accepts that range and then requires the value to hold still.
  const float floor = rig.source(kEngine).volume();
  EXPECT_GT(floor, 0.15f - 1e-6f);
  EXPECT_LE(floor, 0.2f + 1e-6f);
  frame(*rig.e);
  EXPECT_EQ(rig.source(kEngine).volume(), floor) << "it stops at about 0.2";

  rig.gb->shiftinGear = false;
  rig.gb->currentPitch = 1;
  frame(*rig.e);
  EXPECT_NEAR(rig.source(kEngine).volume(), floor + 0.05f, 1e-6);
  EXPECT_NEAR(rig.source(kEngine).pitch(), 0.5f, 1e-6);
  // From at most 0.25 above silence, steps of 0.05 reach 1 within 20 frames; the exact comparison
  // also shows that the volume does not run past it.
  for (int k = 0; k < 20; ++k) frame(*rig.e);
  EXPECT_EQ(rig.source(kEngine).volume(), 1) << "back to full volume";
}

TEST(CarAudio, SkidSoundStartsOnceAndPlaysWhileAnyWheelSkids) {
  AudioRig rig;
  frame(*rig.e);
  EXPECT_TRUE(rig.source(kSkid).isPlaying()) << "the first controlled frame restarts every source";
  frame(*rig.e);
  EXPECT_FALSE(rig.source(kSkid).isPlaying());

  rig.sm[2]->skid = true;
  frame(*rig.e);
  EXPECT_TRUE(rig.source(kSkid).isPlaying());
  const uint64_t started = rig.source(kSkid).playSerial();
  frame(*rig.e);
  // The skid passes from one wheel to another between two frames, so at each frame some wheel
  // skids and the sound must carry on without a restart.
  rig.sm[2]->skid = false;
  rig.sm[0]->skid = true;
  frame(*rig.e);
  EXPECT_TRUE(rig.source(kSkid).isPlaying());
  EXPECT_EQ(rig.source(kSkid).playSerial(), started) << "not restarted while it plays";
  rig.sm[0]->skid = false;
  frame(*rig.e);
  EXPECT_FALSE(rig.source(kSkid).isPlaying());
}

TEST(CarAudio, LaterWheelsBumpWinsAndTheBumpIsNeverStopped) {
  AudioRig rig;
  frame(*rig.e);
  // The first controlled frame has started this source too, and no later frame stops it. It is
  // stopped by hand so that the bump itself must start it.
  rig.source(kBump).stop();
  rig.sm[1]->bump = true;
  rig.sm[1]->bumpVolume = 0.3f;
  rig.sm[1]->bumpPitch = 0.25f;
  rig.sm[3]->bump = true;
  rig.sm[3]->bumpVolume = 0.5f;
  rig.sm[3]->bumpPitch = 0.75f;
  frame(*rig.e);
  EXPECT_TRUE(rig.source(kBump).isPlaying());
  EXPECT_EQ(rig.source(kBump).volume(), 0.5f);
  EXPECT_EQ(rig.source(kBump).pitch(), 0.75f);
  const uint64_t started = rig.source(kBump).playSerial();

  // With the last wheel quiet, wheel 1 sets the volume again, 0.3 instead of 0.5, on the sound
  // that is already playing.
  rig.sm[3]->bump = false;
  frame(*rig.e);
  EXPECT_EQ(rig.source(kBump).volume(), 0.3f);
  EXPECT_EQ(rig.source(kBump).playSerial(), started) << "not restarted while it plays";
  rig.sm[1]->bump = false;
  frame(*rig.e);
  EXPECT_TRUE(rig.source(kBump).isPlaying());
  EXPECT_EQ(rig.source(kBump).volume(), 0.3f);
}

TEST(CarAudio, ControlOffStopsAllAndControlOnRestartsAll) {
  AudioRig rig;
  frame(*rig.e);
  EXPECT_EQ(rig.serials(), (std::array<uint64_t, 4>{2, 2, 2, 2})) << "played before the first frame and again in it";
  // Without a skidding wheel the second frame would stop the skid sound, and the four sources
  // would not all be playing.
  rig.sm[0]->skid = true;
  frame(*rig.e);
  rig.playing({true, true, true, true});

  rig.car->controlled = false;
  frame(*rig.e);
  rig.playing({false, false, false, false});
  rig.sm[0]->skid = false;
  // These values would give a rolling pitch of 1.7 and an engine pitch of 1 if they were used, so
  // the unchanged 1 and 0.5 below show that they are ignored.
  rig.gb->speed = 50;
  rig.gb->currentPitch = 2;
  frame(*rig.e);
  EXPECT_EQ(rig.source(kRolling).pitch(), 1) << "nothing is driven while not controlled";
  EXPECT_EQ(rig.source(kEngine).pitch(), 0.5f);
  rig.playing({false, false, false, false});

  const std::array<uint64_t, 4> before = rig.serials();
  rig.car->controlled = true;
  frame(*rig.e);
  // The skid sound plays as well, although no wheel skids: the frame that regains control restarts
  // it and does not yet stop it.
  rig.playing({true, true, true, true});
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(rig.serials()[k], before[k] + 1) << "source " << k;
}

TEST(CarAudio, CarNotControlledAtStartIsSilent) {
  AudioRig rig(false);
  // Started by hand, so the silence after the first frame comes from the component stopping them.
  for (AudioSource* s : rig.src) s->play();
  frame(*rig.e);
  rig.playing({false, false, false, false});
  frame(*rig.e);
  rig.playing({false, false, false, false});
}

TEST(CarAudio, MissingSourcesAndReferencesAreSkipped) {
  // Only the engine and skid sources exist here. The gearbox is also missing and the wheel list
  // ends in a null entry, yet the skid of wheel 1 must still be heard.
  AudioRig rig(true, 2);
  rig.audio->GB = nullptr;
  rig.audio->SM.emplace_back(nullptr);
  rig.sm[1]->skid = true;
  frame(*rig.e);
  frame(*rig.e);
  EXPECT_TRUE(rig.src[kSkid]->isPlaying());
  rig.audio->car1 = nullptr;
  frame(*rig.e);
  EXPECT_FALSE(rig.src[kEngine]->isPlaying()) << "a car missing from the scene is not controlled";
}

// Compares names in order as well as content, so adding or moving a field in one twin alone fails
// here.
TEST(CarAudio, TwinsShareTheirFields) {
  TestEngine e;
  registerVehicleTypes(e->types());
  const std::vector<std::string> expected = {"car1",         "GB",       "SM",       "maxPitch",
                                             "procentPitch", "aSources", "skidPlay", "oldConrolled"};
  for (const char* name : {"AudioControl9", "AudioControl"}) {
    std::vector<std::string> names;
    for (const FieldInfo& f : e->types().find(name)->fields) names.push_back(f.name);
    EXPECT_EQ(names, expected) << name;
  }
}

}  // namespace
}  // namespace skidpad::test
