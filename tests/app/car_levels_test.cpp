// The levels of the arcade car, the pedal car, the camera park and the prop
// yard, each played to its end by the autopilot with the real assets.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace skidpad::test {
namespace {

using nlohmann::json;

struct LevelEnd {
  const char* scene;
  double seconds;
  const char* next;
};

TEST(CarLevels, TheAutopilotFinishesEachLevel) {
  const LevelEnd levels[] = {
      {"ArcadeRun", 70, "C2MOt"},           // 20 gems; the member loads the sprint
      {"C2MOt", 10, "levelMenuMo"},         // the default length of a headless run
      {"C4MO", 45, "levelMenuMo"},          // two gems
      {"PedalCar", 45, "PedalCarEnd"},      // fingers held on the pedals
      {"CameraPark", 50, "CameraParkEnd"},  // the car with the orbit and cabin cameras
      {"PropYard", 20, "PropYardEnd"},      // the kinematic tug to the loading bay
  };
  const std::string dir = writeTree({});
  for (const LevelEnd& l : levels) {
    SCOPED_TRACE(l.scene);
    auto r = runSkidpad(std::string("--headless --quiet --autopilot --scene ") + l.scene + " --seconds " +
                        std::to_string(l.seconds) + " --assets '" + SKIDPAD_SOURCE_DIR + "/assets' --prefs '" + dir +
                        "/prefs' --report '" + dir + "/report.json'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json report = json::parse(readFile(dir + "/report.json"));
    ASSERT_GE(report["scenes"].size(), 2u) << report["scenes"].dump();
    EXPECT_EQ(report["scenes"][1]["name"], l.next);
    for (const json& line : report["log"]) EXPECT_NE(line["level"], "error") << line.dump();
  }
}

TEST(CarLevels, TheEndScreensLeadOnToTheNextLevel) {
  // Pedal course -> camera park -> prop yard -> arcade run, by each screen's next-level button.
  const std::string dir = writeTree({{"next.json", R"([
      {"t": 1.0, "pointer": [640, 406], "down": true},
      {"t": 1.1, "pointer": [640, 406], "down": false}])"}});
  const std::pair<const char*, const char*> screens[] = {
      {"PedalCarEnd", "CameraPark"}, {"CameraParkEnd", "PropYard"}, {"PropYardEnd", "ArcadeRun"}};
  for (const auto& [screen, next] : screens) {
    SCOPED_TRACE(screen);
    auto r = runSkidpad(std::string("--headless --quiet --scene ") + screen + " --seconds 8 --input '" + dir +
                        "/next.json' --assets '" + SKIDPAD_SOURCE_DIR + "/assets' --prefs '" + dir +
                        "/prefs' --report '" + dir + "/report.json'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json report = json::parse(readFile(dir + "/report.json"));
    ASSERT_GE(report["scenes"].size(), 2u) << report["scenes"].dump();
    EXPECT_EQ(report["scenes"].back()["name"], next) << report["scenes"].dump();
  }
}

}  // namespace
}  // namespace skidpad::test
