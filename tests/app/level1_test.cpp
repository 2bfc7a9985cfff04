// Level 1 end to end with the real assets: a scripted drive on the keys, which
// feed the same virtual axes as the on-screen controls (throttle, a turn, the
// camera button, braking), read back from run reports at several moments; the
// autopilot driving the lap to the finish; and crossing the line and back,
// which ends nothing while the finish is closed.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace skidpad::test {
namespace {

using nlohmann::json;

struct Level1Test : ::testing::Test {
  // Throttle from 0.2 s; a right turn from 3.5 to 4.5 s; "C" at 4.6 s (cabin)
  // and again at 6.6 s (outer view); from 5.5 s the driver pushes against the
  // motion, which brakes.
  std::string dir = writeTree({
      {"drive.json", R"([
        {"t": 0.2, "key": "up", "down": true},
        {"t": 3.5, "key": "right", "down": true},
        {"t": 4.5, "key": "right", "down": false},
        {"t": 4.6, "key": "c", "down": true},
        {"t": 4.7, "key": "c", "down": false},
        {"t": 5.5, "key": "up", "down": false},
        {"t": 5.5, "key": "down", "down": true},
        {"t": 6.6, "key": "c", "down": true},
        {"t": 6.7, "key": "c", "down": false}])"},
  });

  std::string common() {
    return std::string("--headless --quiet --scene 1 --assets '") + SKIDPAD_SOURCE_DIR + "/assets' --prefs '" + dir +
           "/prefs' --report '" + dir + "/report.json'";
  }

  // The report of the scripted drive cut off after `seconds`.
  json driveFor(double seconds) {
    auto r = runSkidpad(common() + " --seconds " + std::to_string(seconds) + " --input '" + dir + "/drive.json'" +
                        " --watch Car/car9.speed --watch Car/car9.i --watch Car/car9.braked" +
                        " --watch Car/Driver/Object.activeSelf --watch 'Car/Outer Camera/Object.activeSelf'" +
                        " --watch Car/Object.eulerAngles --watch 'Car/Wheel Collider RL/skidMarks9.skid'" +
                        " --watch 'Car/Wheel Collider RL/Tyre Smoke/ParticleSystem.emissionEnabled'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    json report = json::parse(readFile(dir + "/report.json"));
    for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line.dump();
    return report["watch"];
  }
};

TEST_F(Level1Test, ScriptedDriveAcceleratesTurnsSwitchesViewsAndBrakes) {
  json launch = driveFor(0.6);
  EXPECT_EQ(launch["Car/Wheel Collider RL/skidMarks9.skid"], true) << "a rear wheel spinning up lays a mark";
  EXPECT_EQ(launch["Car/Wheel Collider RL/Tyre Smoke/ParticleSystem.emissionEnabled"], true);

  json driving = driveFor(3.5);
  const float cruising = driving["Car/car9.speed"].get<float>();
  EXPECT_GT(cruising, 30) << "full throttle for three seconds";
  EXPECT_EQ(driving["Car/car9.i"], 0);
  EXPECT_EQ(driving["Car/Driver/Object.activeSelf"], false) << "no hands in the outer view";
  EXPECT_EQ(driving["Car/car9.braked"], false);
  EXPECT_EQ(driving["Car/Wheel Collider RL/Tyre Smoke/ParticleSystem.emissionEnabled"], false);

  json cabin = driveFor(5.5);
  const float beforeBraking = cabin["Car/car9.speed"].get<float>();
  EXPECT_GT(beforeBraking, cruising) << "still accelerating through the turn";
  EXPECT_EQ(cabin["Car/car9.i"], 1);
  EXPECT_EQ(cabin["Car/Driver/Object.activeSelf"], true) << "the hands show in the cabin view";
  EXPECT_EQ(cabin["Car/Outer Camera/Object.activeSelf"], false);
  const float yawBefore = driving["Car/Object.eulerAngles"][1].get<float>();
  const float yawAfter = cabin["Car/Object.eulerAngles"][1].get<float>();
  EXPECT_GT(std::remainder(yawAfter - yawBefore, 360.0f), 10) << "the right turn turned the car to the right";

  json braking = driveFor(7.0);
  EXPECT_LT(braking["Car/car9.speed"].get<float>(), beforeBraking - 10) << "pushing against the motion brakes";
  EXPECT_EQ(braking["Car/car9.braked"], true);
  EXPECT_EQ(braking["Car/car9.i"], 0) << "the second press returns to the outer view";
  EXPECT_EQ(braking["Car/Driver/Object.activeSelf"], false);
}

TEST_F(Level1Test, AutopilotDrivesTheLapOpensTheFinishAtHalfwayAndWins) {
  auto r = runSkidpad(common() + " --autopilot --seconds 100");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json report = json::parse(readFile(dir + "/report.json"));
  ASSERT_EQ(report["scenes"].size(), 2u) << report["scenes"].dump();
  EXPECT_EQ(report["scenes"][0]["name"], "1");
  EXPECT_EQ(report["scenes"][1]["name"], "Win") << "the finish after a whole lap opens the end screen of level 1";
  EXPECT_GT(report["scenes"][1]["frame"].get<int>(), 40 * 60) << "a lap takes most of a minute";
  for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line.dump();
}

// Over the line and back over it in reverse (the short way a U-turn would
// take): the finish stays closed until the halfway gate, so the level goes on.
TEST_F(Level1Test, UTurnOverTheLineEndsNothing) {
  std::ofstream(dir + "/uturn.json") << R"([
    {"t": 0.2, "key": "up", "down": true},
    {"t": 4.0, "key": "up", "down": false},
    {"t": 4.0, "key": "down", "down": true}])";
  auto r = runSkidpad(common() + " --seconds 12 --input '" + dir + "/uturn.json'" +
                      " --watch 'Finish Exit/Object.activeSelf' --watch Car/Object.position");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json report = json::parse(readFile(dir + "/report.json"));
  EXPECT_EQ(report["scenes"].size(), 1u) << report["scenes"].dump();
  EXPECT_EQ(report["watch"]["Finish Exit/Object.activeSelf"], false);
  EXPECT_LT(report["watch"]["Car/Object.position"][2].get<float>(), -95) << "the car backed over the line again";
}

}  // namespace
}  // namespace skidpad::test
