// The arcade car's sound: engine pitch from the revs, the squeal from wheel
// slip, and the settings check that wants the car and both sources.
#include "packages/arcade_car/arcade_car_audio.h"

#include "core/audio/audio_source.h"
#include "packages/arcade_car/arcade_car.h"
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Puts an ArcadeCar, its audio component and two AudioSources on one car, runs the physics with
// Move called at each step, and reads the pitch and volume the sources end up with. The last test
// takes the parts away instead and reads the message from checkSettings.
struct NoisyCar : PhysicsScene {
  TestCar car;
  ArcadeCar* arcade = nullptr;
  ArcadeCarAudio* audio = nullptr;
  AudioSource* engineSound = nullptr;
  AudioSource* squeal = nullptr;
  NoisyCar() {
    ground();
    car = PhysicsScene::car();
    arcade = &car.root->addComponent<ArcadeCar>();
    for (WheelCollider* w : car.wheels) arcade->wheels.push_back(Ref<WheelCollider>(w));
    engineSound = &car.root->addComponent<AudioSource>();
    // Nothing tells the audio component which source is which, so the tests count on the first one
    // added being the engine and the second the squeal.
    squeal = &car.root->addComponent<AudioSource>();
    audio = &car.root->addComponent<ArcadeCarAudio>();
    audio->car = arcade;
    // A second without input brings the car to idle before a test starts.
    run(1);
  }
};

TEST(ArcadeCarAudio, EnginePitchRisesWithTheRevsAndTheSquealStaysQuietOnAStraightRun) {
  NoisyCar s;
  EXPECT_NEAR(s.engineSound->pitch(), s.audio->lowPitch, 0.05f) << "idle";
  float lastPitch = s.engineSound->pitch();
  s.run(2, [&] { s.arcade->Move(0, 1, 1, 0); });
  EXPECT_GT(s.engineSound->pitch(), lastPitch + 0.2f);
  EXPECT_FLOAT_EQ(s.engineSound->volume(), s.audio->fullVolume) << "full throttle";
  EXPECT_LT(s.squeal->volume(), 0.05f);
}

TEST(ArcadeCarAudio, AHardTurnAtSpeedSqueals) {
  NoisyCar s;
  s.arcade->steerHelper = 0;
  s.run(4, [&] { s.arcade->Move(0, 1, 1, 0); });
  float loudest = 0;
  s.run(1.5f, [&] {
    s.arcade->Move(1, 1, 1, 1);
    // Keeps the peak of the turn, since the volume may have dropped again by the last step.
    loudest = std::max(loudest, s.squeal->volume());
  });
  EXPECT_GT(loudest, 0.1f);
}

TEST(ArcadeCarAudio, SettingsCheckWantsTheCarAndTwoSources) {
  NoisyCar s;
  EXPECT_EQ(s.audio->checkSettings(), "");
  s.audio->car = {};
  EXPECT_NE(s.audio->checkSettings().find("car"), std::string::npos);
  // The car goes back in first, so the next message can only be about the sources.
  s.audio->car = s.arcade;
  s.engine->destroy(*s.squeal);
  s.run(0.1f);
  EXPECT_NE(s.audio->checkSettings().find("two AudioSources"), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test
