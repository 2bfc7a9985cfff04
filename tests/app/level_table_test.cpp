// Every scene of the build with the real assets, headless: each level driven
// by the autopilot to its intended end within its countdown and its health;
// every scene running its first five seconds without an error; and the whole
// road from the title screen through the sixteen levels with one preference
// directory, which ends with every level released.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace skidpad::test {
namespace {

using nlohmann::json;

const std::string kAssets = SKIDPAD_SOURCE_DIR "/assets";
// Half the default frame rate keeps the long drives short on a loaded machine;
// the car and the autopilot are tuned to hold the road at this step too.
constexpr double kDt = 1.0 / 30;

json runScene(const std::string& dir, const std::string& scene, const std::string& extra) {
  const std::string report = dir + "/report.json";
  RunResult r = runSkidpad("--headless --quiet --assets '" + kAssets + "' --prefs '" + dir + "/prefs' --scene '" + scene +
                           "' --dt " + std::to_string(kDt) + " --report '" + report + "' " + extra);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  json parsed = json::parse(readFile(report), nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << r.output;
  return parsed;
}

std::vector<std::string> errors(const json& report) {
  std::vector<std::string> out;
  for (const auto& line : report["log"])
    if (line["level"] == "error") out.push_back(line["text"]);
  return out;
}

std::vector<std::string> sceneNames(const json& report) {
  std::vector<std::string> names;
  for (const auto& s : report["scenes"]) names.push_back(s["name"]);
  return names;
}

json sceneFile(const std::string& name) {
  json build = json::parse(readFile(kAssets + "/build.json"));
  for (const auto& entry : build["scenes"])
    if (entry["name"] == name) return json::parse(readFile(kAssets + "/" + entry["file"].get<std::string>()));
  ADD_FAILURE() << "no scene " << name << " in the build";
  return json::object();
}

struct LevelCase {
  std::string scene;
  std::string end;       // the scene the level ends on
  double countdown;      // seconds on the clock at the start
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

class LevelEndTest : public ::testing::TestWithParam<LevelCase> {};

// The autopilot drives the level's "AutopilotPath"; the level must end on its
// end scene (through the loading screen or at once) before the clock runs out.
// Running out of health would restart the level, and the time-up panel would
// lead to "Game Over": both show as another scene after the level.
TEST_P(LevelEndTest, AutopilotReachesTheEndWithinTheCountdownAndHealth) {
  const LevelCase& c = GetParam();
  json scene = sceneFile(c.scene);
  bool hasPath = false;
  for (const auto& o : scene["objects"]) hasPath = hasPath || o.value("name", "") == "AutopilotPath";
  ASSERT_TRUE(hasPath);

  std::string dir = writeTree({{"readme.txt", "scratch space"}});
  json report = runScene(dir, c.scene, "--autopilot --seconds " + std::to_string(c.countdown + 8));
  EXPECT_EQ(errors(report), std::vector<std::string>{});
  std::vector<std::string> names = sceneNames(report);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], c.scene);
  std::size_t end = names[1] == "LoadScreen" ? 2 : 1;
  ASSERT_GT(names.size(), end) << "the loading screen had not finished";
  EXPECT_EQ(names[end], c.end);
  const double leftAt = report["scenes"][1]["frame"].get<double>() * kDt;
  EXPECT_LT(leftAt, c.countdown) << "the level was left after the time was up";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEndTest,
                         ::testing::Values(LevelCase{"1", "Win", 180}, LevelCase{"2", "OK", 120},
                                           LevelCase{"3", "OK1", 149}, LevelCase{"4", "End4", 159},
                                           LevelCase{"5", "End5", 152}, LevelCase{"6", "End6", 157},
                                           LevelCase{"7", "End7", 179}, LevelCase{"8", "End8", 170},
                                           LevelCase{"9", "End9", 99}, LevelCase{"9TV", "End9", 99},
                                           LevelCase{"10", "End10", 100}, LevelCase{"11", "End11", 320},
                                           LevelCase{"12", "End12", 190}, LevelCase{"13", "End13", 99},
                                           LevelCase{"13TV", "End13", 99}, LevelCase{"14", "End14", 200},
                                           LevelCase{"14TV", "End14", 200}, LevelCase{"15", "End15", 230},
                                           LevelCase{"16", "Champion", 303}, LevelCase{"16TV", "Champion", 303}),
                         [](const auto& info) { return info.param.scene; });

std::vector<std::string> buildScenes() {
  json build = json::parse(readFile(kAssets + "/build.json"));
  std::vector<std::string> names;
  for (const auto& entry : build["scenes"]) names.push_back(entry["name"]);
  return names;
}

class SceneStartTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneStartTest, LoadsAndRunsFiveSecondsWithoutAnError) {
  std::string dir = writeTree({{"readme.txt", "scratch space"}});
  json report = runScene(dir, GetParam(), "--seconds 5");
  EXPECT_EQ(errors(report), std::vector<std::string>{});
  ASSERT_FALSE(report["scenes"].empty());
  EXPECT_EQ(report["scenes"][0]["name"], GetParam());
}

INSTANTIATE_TEST_SUITE_P(Build, SceneStartTest, ::testing::ValuesIn(buildScenes()), [](const auto& info) {
  std::string name;
  for (char ch : info.param) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

TEST(BuildOrder, OpensOnTheTitleAndTheFirstGoalEndsTheRoad) {
  std::vector<std::string> names = buildScenes();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "levelMenuB") << "the game opens on the title screen";
  EXPECT_EQ(names[1], "Champion") << "the first goal of a session (the last level's trophy) loads build index 1";
}

// Every level-exit type stands in some level, and the two that test a tag
// other than the car's find an object with that tag in their scene.
TEST(LevelExits, EveryExitTypeIsPlacedAndItsTagIsCarried) {
  const std::map<std::string, std::string> tagOf = {{"LoadLevel4", "Player"}, {"LoadLevel14TV", "Player"},
                                                    {"LoadLevel5", "Player"}, {"LoadLevelOK", "Player"},
                                                    {"LoadLevelOK1", "Player"}, {"LL", "End"}, {"LLOK", "OKAY"}};
  std::set<std::string> placed;
  for (const std::string& name : buildScenes()) {
    std::set<std::string> types, tags;
    std::function<void(const json&)> walk = [&](const json& o) {
      if (o.contains("tag")) tags.insert(o["tag"].get<std::string>());
      for (const auto& c : o.value("components", json::array())) types.insert(c.value("type", ""));
      for (const auto& child : o.value("children", json::array())) walk(child);
    };
    const json scene = sceneFile(name);
    for (const auto& o : scene["objects"]) walk(o);
    for (const auto& [type, tag] : tagOf) {
      if (!types.count(type)) continue;
      placed.insert(type);
      if (tag != "Player") EXPECT_TRUE(tags.count(tag)) << name << " holds " << type << " but nothing tagged " << tag;
    }
  }
  for (const auto& [type, tag] : tagOf) EXPECT_TRUE(placed.count(type)) << type << " stands in no scene";
}

// Level 15: a cargo crate pushed off the quay into the dock ends the level.
TEST(LevelExits, CargoPushedIntoTheDockEndsOnGameOver) {
  std::string dir = writeTree({{"input.json", R"([
    {"t": 0.2, "key": "up", "down": true},
    {"t": 6.5, "key": "left", "down": true},
    {"t": 7.0, "key": "left", "down": false}])"}});
  json report = runScene(dir, "15", "--seconds 14 --input '" + dir + "/input.json'");
  EXPECT_EQ(errors(report), std::vector<std::string>{});
  EXPECT_EQ(sceneNames(report), (std::vector<std::string>{"15", "Game Over"}));
}

// The garage adds level 4 once: level 4's car starts in the garage's drive-out
// zone, which puts the garage's texts and button away, so a second click on
// the button's place adds nothing.
TEST(Garage, AddsLevelFourOnceAndClearsItsTexts) {
  std::string dir = writeTree({{"readme.txt", "scratch space"}});
  json events = json::array();
  for (double t : {0.5, 3.0}) {
    events.push_back({{"t", t}, {"pointer", {640, 615}}, {"down", true}});
    events.push_back({{"t", t + 0.05}, {"pointer", {640, 615}}, {"down", false}});
  }
  std::ofstream(dir + "/input.json") << events.dump();
  json report = runScene(dir, "Button1", "--seconds 5 --input '" + dir + "/input.json' --watch 'Garage UI/Object.activeSelf'");
  EXPECT_EQ(errors(report), std::vector<std::string>{});
  EXPECT_EQ(sceneNames(report), (std::vector<std::string>{"Button1", "4"}));
  EXPECT_EQ(report["watch"]["Garage UI/Object.activeSelf"], false);
}

// A new player: PLAY on the title screen, level 1 on the level select, and
// from then on the autopilot drives every level while "Next" is pressed on
// every end screen (the button sits where no other scene of the road has one).
TEST(WholeRoad, TitleThroughAllSixteenLevelsReleasesEveryLevel) {
  std::string dir = writeTree({{"readme.txt", "scratch space"}});
  json events = json::array();
  auto click = [&](double t, int x, int y) {
    events.push_back({{"t", t}, {"pointer", {x, y}}, {"down", true}});
    events.push_back({{"t", t + 0.05}, {"pointer", {x, y}}, {"down", false}});
  };
  click(0.5, 640, 445);  // PLAY
  click(1.5, 178, 290);  // level 1
  for (double t = 3; t < 1400; t += 0.5) click(t, 640, 408);  // Next
  std::ofstream(dir + "/input.json") << events.dump();
  json report = runScene(dir, "levelMenuB",
                         "--autopilot --seconds 1400 --input '" + dir + "/input.json' --watch ButtonSettings::releasedLevelStatic");
  EXPECT_EQ(errors(report), std::vector<std::string>{});
  std::vector<std::string> levels;
  for (const auto& name : sceneNames(report))
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) && name.find("TV") == std::string::npos &&
        (levels.empty() || levels.back() != name))
      levels.push_back(name);
  std::vector<std::string> expected;
  for (int n = 1; n <= 16; ++n) expected.push_back(std::to_string(n));
  levels.resize(std::min(levels.size(), expected.size()));
  EXPECT_EQ(levels, expected);
  auto names = sceneNames(report);
  EXPECT_NE(std::find(names.begin(), names.end(), "Champion"), names.end()) << "the trophy ends the road";
  EXPECT_EQ(report["watch"]["ButtonSettings::releasedLevelStatic"], 16);
  EXPECT_EQ(json::parse(readFile(dir + "/prefs/prefs.json"))["levelMenuMo"], 16);
}

}  // namespace
}  // namespace skidpad::test
