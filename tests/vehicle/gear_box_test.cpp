// The gearbox on a car body whose speed the test sets: pitch through the gear
// bands, truncated percents, when a gear change starts and how long it lasts,
// letting go of the throttle, the needles, the car that is not controlled, the
// pitch range, tables the car outruns, and the twin that refers to a `car`.
#include "vehicle/gear_box.h"

#include "core/log.h"
#include "core/math/math_expect.h"
#include "core/random.h"
#include "core/scene/scene_manager.h"
#include "vehicle/car_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skidpad::test {
namespace {

// A car body with a disabled car9 (only its `controlled` flag matters) and
// the gearbox with thresholds 0, 40, 80, 120 and two needles.
struct GearRig {
  GearRig() {
    registerVehicleTypes(e->types());
    Object& root = e->createObject("Car");
    body = &root.addComponent<Rigidbody>();
    car = &root.addRegistered<WheelCar>("car9");
    car->setEnabled(false);
    gb = &root.addRegistered<GearBox>("GearBox9");
    gb->car1 = car;
    gb->totalSteps = {0, 40, 80, 120};
    needleSpeed = &e->createObject("SpeedNeedle", &root.transform());
    needleRpm = &e->createObject("RpmNeedle", &root.transform());
    gb->pointerSpeed = needleSpeed;
    gb->pointerRPM = needleRpm;
  }

  // One frame of one physics step at `kmh` (the speed read in the frame
  // before) with the device axis "Vertical" at `throttle`.
  void step(float kmh, float throttle) {
    body->setVelocity({0, 0, kmh / 3.6f});
    gb->speed = kmh;
    e->input().setAxisOverride("Vertical", throttle);
    frame(*e);
  }
  int gear() const { return fieldOf(*gb, "currentGear").get<int>(); }
  float state(const char* name) const { return fieldOf(*gb, name).get<float>(); }

  TestEngine e;
  Rigidbody* body = nullptr;
  WheelCar* car = nullptr;
  GearBox* gb = nullptr;
  Object* needleSpeed = nullptr;
  Object* needleRpm = nullptr;
};

struct GearBoxTest : ::testing::Test, GearRig {};

TEST(GearBoxTables, PitchClimbsThroughTheBandThatHoldsTheSpeed) {
  struct Case {
    float kmh;
    float percent;
  };
  // 60 km/h: band 40..80, progress 20, 50 %; 59.9: progress 19.9 gives 49, not 49.75.
  for (Case c : {Case{60, 50}, Case{59.9f, 49}, Case{10, 25}, Case{79, 97}}) {
    GearRig rig;
    rig.step(c.kmh, 1);
    SCOPED_TRACE(c.kmh);
    EXPECT_NEAR(rig.state("procentPitch"), 0.014f, 1e-7);
    EXPECT_NEAR(rig.gb->currentPitch, lerp(1.0f, 0.014f * c.percent + 1, 0.1f), 1e-6);
    EXPECT_FALSE(rig.gb->shiftinGear);
  }
}

TEST_F(GearBoxTest, NeedlesShowSpeedAndRevolutions) {
  step(60, 1);
  EXPECT_TRUE(sameRotation(needleSpeed->transform().localRotation(), Quat::euler(-54, -90, 0), 1e-6f));
  EXPECT_TRUE(
      sameRotation(needleRpm->transform().localRotation(), Quat::euler((gb->currentPitch - 1) * -70, -90, 0), 1e-6f));
  EXPECT_NEAR(gb->speed, 60, 1e-4) << "read from the rigid body each frame";
}

TEST_F(GearBoxTest, ChangeStartsAtTheTopOfTheCurrentGearAndLastsOverHalfASecond) {
  step(79.9f, 1);
  EXPECT_FALSE(gb->shiftinGear) << "gear 1 spans 40 to 80";
  step(80, 1);
  EXPECT_TRUE(gb->shiftinGear);
  EXPECT_NEAR(state("timeToShift"), kFrame, 1e-7);
  for (int k = 0; k < 23; ++k) step(80, 1);
  EXPECT_TRUE(gb->shiftinGear) << "0.48 s into the change";
  EXPECT_EQ(gear(), 1);
  for (int k = 0; k < 3; ++k) step(80, 1);
  EXPECT_FALSE(gb->shiftinGear);
  EXPECT_EQ(gear(), 2);
  step(80, 1);
  EXPECT_FALSE(gb->shiftinGear) << "gear 2 spans 80 to 120";
}

TEST_F(GearBoxTest, LowestGearChangesAtForty) {
  step(30, 0);
  EXPECT_EQ(gear(), 0) << "without throttle the gear follows the speed at once";
  step(39.9f, 1);
  EXPECT_FALSE(gb->shiftinGear);
  step(40, 1);
  EXPECT_TRUE(gb->shiftinGear);
}

TEST_F(GearBoxTest, LettingGoDropsThePitchByFivePercentAndSetsTheGear) {
  struct Case {
    float kmh;
    int gear;
  };
  for (Case c : {Case{0, 0}, Case{60, 1}, Case{100, 2}}) {
    gb->currentPitch = 2;
    step(c.kmh, 0);
    EXPECT_NEAR(gb->currentPitch, 1.95f, 1e-6) << c.kmh;
    EXPECT_EQ(gear(), c.gear) << c.kmh;
  }
}

TEST_F(GearBoxTest, DuringAChangeThePitchFallsByOnePercentEvenOnThrottle) {
  gb->shiftinGear = true;
  gb->currentPitch = 2;
  step(60, 1);
  EXPECT_NEAR(gb->currentPitch, 1.99f, 1e-6);
  EXPECT_NEAR(state("timeToShift"), kFrame, 1e-7);
  step(60, 0);
  EXPECT_NEAR(state("timeToShift"), 2 * kFrame, 1e-7) << "letting go does not restart the change";
  EXPECT_NEAR(gb->currentPitch, lerp(lerp(1.99f, 1, 0.05f), 1, 0.01f), 1e-6);
}

TEST_F(GearBoxTest, CarThatIsNotControlledLeavesPitchAndNeedles) {
  step(60, 1);
  const float pitch = gb->currentPitch;
  const Quat needle = needleSpeed->transform().localRotation();
  car->controlled = false;
  body->setVelocity({0, 0, 100 / 3.6f});
  e->input().setAxisOverride("Vertical", 0);
  frame(*e);
  frame(*e);
  EXPECT_EQ(gb->currentPitch, pitch);
  EXPECT_EQ(needleSpeed->transform().localRotation(), needle);
  EXPECT_NEAR(gb->speed, 100, 1e-3) << "the speed is still read";
}

TEST_F(GearBoxTest, PitchStaysBetweenIdleAndMaxPitch) {
  Random random(7);
  for (int k = 0; k < 2000; ++k) {
    step(random.range(0.0f, 119.0f), random.value() < 0.7f ? 1.0f : 0.0f);
    ASSERT_GE(gb->currentPitch, 1);
    ASSERT_LE(gb->currentPitch, gb->maxPitch);
    ASSERT_GE(gear(), 0);
  }
}

// A car faster than the last threshold, or a table without bands: the
// gearbox keeps to the bands that exist instead of reading past the table.
TEST(GearBoxTables, TablesTheCarOutrunsOrThatHaveNoBands) {
  struct Case {
    std::vector<float> steps;
    float kmh;
    float settledPitch;
    int gear;
  };
  const Case cases[] = {
      {{0, 40, 80, 120}, 150, 2.4f, 2},
      {{0, 40, 80, 120}, 120, 2.4f, 2},
      {{0, 40}, 20, 1.7f, 0},
      {{0, 40}, 60, 2.4f, 0},
      {{40}, 60, 1, 1},
      {{}, 60, 1, 1},
  };
  for (const Case& c : cases) {
    GearRig rig;
    rig.gb->totalSteps = c.steps;
    rig.step(c.kmh, 0);
    for (int k = 0; k < 300; ++k) rig.step(c.kmh, 1);
    SCOPED_TRACE(std::to_string(c.steps.size()) + " steps at " + std::to_string(c.kmh));
    EXPECT_NEAR(rig.gb->currentPitch, c.settledPitch, 1e-3);
    EXPECT_FALSE(rig.gb->shiftinGear);
    EXPECT_EQ(rig.gear(), c.gear);
  }
}

// Letting go during a change in the top band leaves the gear one above the
// top band; the next throttle must not read past the table either.
TEST_F(GearBoxTest, ChangeFinishedWithoutThrottleInTheTopBand) {
  step(80, 1);
  ASSERT_TRUE(gb->shiftinGear);
  for (int k = 0; k < 30 && gb->shiftinGear; ++k) step(100, 0);
  ASSERT_FALSE(gb->shiftinGear);
  EXPECT_EQ(gear(), 3) << "the band of 100 km/h, plus the finished change";
  for (int k = 0; k < 10; ++k) step(100, 1);
  EXPECT_FALSE(gb->shiftinGear);
  EXPECT_GT(gb->currentPitch, 1);
  step(100, 0);
  EXPECT_EQ(gear(), 2);
}

TEST(GearBoxTwins, EachRefersToItsOwnCarType) {
  const char* kBuild = R"({"scenes": [{"name": "Good", "file": "good.json"}, {"name": "Bad", "file": "bad.json"}]})";
  const char* kGood = R"({"objects": [{"name": "Car", "components": [{"type": "car9"},
    {"type": "GearBox9", "car1": "Car", "totalSteps": [0, 50, 100]}]},
    {"name": "Car2", "components": [{"type": "car"}, {"type": "GearBox", "car1": "Car2"}]}]})";
  const char* kBad = R"({"objects": [{"name": "Car", "components": [{"type": "car9"},
    {"type": "GearBox", "car1": "Car"}]}]})";
  TestEngine e(writeTree({{"build.json", kBuild}, {"good.json", kGood}, {"bad.json", kBad}}));
  registerVehicleTypes(e->types());
  e->scenes().loadBuildList();
  ASSERT_TRUE(e->scenes().loadNow("Good")) << Log::lines().back().text;
  auto* gb9 = e->find("Car")->getComponent<GearBox>();
  ASSERT_NE(gb9, nullptr);
  EXPECT_EQ(gb9->car1.get(), e->find("Car")->getComponent<WheelCar>());
  EXPECT_EQ(gb9->totalSteps, (std::vector<float>{0, 50, 100}));
  EXPECT_EQ(e->find("Car2")->getComponent<GearBox>()->car1.get(), e->find("Car2")->getComponent<WheelCar>());
  EXPECT_EQ(e->find("Car2")->getComponent<GearBox>()->typeName(), "GearBox");
  Log::clear();
  EXPECT_FALSE(e->scenes().loadNow("Bad"));
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("has no car"), std::string::npos) << Log::lines().back().text;
}

}  // namespace
}  // namespace skidpad::test
