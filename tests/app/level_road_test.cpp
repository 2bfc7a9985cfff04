// The game's own scenes played headless with scripted input: the level select
// unlocking from the stored progress, the road from a level through its end
// screen and the loading screen to the next level (kept across runs), the
// pause freezing the clock and the health, and a lake putting the car back on
// its last checkpoint.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace skidpad::test {
namespace {

using nlohmann::json;

const std::string kAssets = SKIDPAD_SOURCE_DIR "/assets";
constexpr int kFramesPerSecond = 60;
// The loading screen prepares its target on a worker thread in real time, while
// a headless run's frames follow each other as fast as they can: how many
// frames a load spans varies from run to run. Runs through the loading screen
// therefore last long and press their buttons again and again.
const std::string kLongRun = "--seconds 600";

// Screen points on the 1280 x 720 headless screen. The level buttons are
// 116 px squares, eight a row, 132 px apart, around the screen's centre.
struct Point {
  int x, y;
};
Point levelButton(int level) {
  int col = (level - 1) % 8, row = (level - 1) / 8;
  return {178 + col * 132, 290 + row * 140};
}
constexpr Point kNextLevelButton{640, 408};
constexpr Point kPauseButton{640, 50};

// A scripted input under construction: timed events in seconds of run time.
struct Script {
  json events = json::array();
  Script& click(double t, Point p) {
    events.push_back({{"t", t}, {"pointer", {p.x, p.y}}, {"down", true}});
    events.push_back({{"t", t + 0.05}, {"pointer", {p.x, p.y}}, {"down", false}});
    return *this;
  }
  Script& key(double t, const char* name) {
    events.push_back({{"t", t}, {"key", name}, {"down", true}});
    events.push_back({{"t", t + 0.05}, {"key", name}, {"down", false}});
    return *this;
  }
  Script& throttle(double t, double value) {
    events.push_back({{"t", t}, {"virtual_axis", "Vertical"}, {"value", value}});
    return *this;
  }
};

struct LevelRoadTest : ::testing::Test {
  std::string dir = writeTree({{"readme.txt", "scratch space of a test run"}});
  std::string prefs = dir + "/prefs";
  int runs = 0;

  // Runs the game from `scene` for `length` ("--seconds 2", "--frames 60") and
  // returns its report; fails the test on a non-zero exit or an error in the log.
  json run(const std::string& scene, const std::string& length, const Script& input,
           const std::vector<std::string>& watch, const std::string& extra = "") {
    std::string n = std::to_string(++runs);
    std::string inputFile = dir + "/input" + n + ".json", reportFile = dir + "/report" + n + ".json";
    std::ofstream(inputFile) << input.events.dump();
    std::string args = "--headless --quiet --assets '" + kAssets + "' --prefs '" + prefs + "' --scene '" + scene +
                       "' " + length + " --input '" + inputFile + "' --report '" + reportFile + "' " + extra;
    for (const auto& w : watch) args += " --watch '" + w + "'";
    RunResult r = runSkidpad(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    json report = json::parse(readFile(reportFile), nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << r.output;
    for (const auto& line : report["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    return report;
  }

  void storeProgress(int level) {
    std::filesystem::create_directories(prefs);
    std::ofstream(prefs + "/prefs.json") << json{{"levelMenuMo", level}}.dump();
  }
};

std::vector<std::string> sceneNames(const json& report) {
  std::vector<std::string> names;
  for (const auto& s : report["scenes"]) names.push_back(s["name"]);
  return names;
}

// The first `n` scenes the run went through.
std::vector<std::string> firstScenes(const json& report, std::size_t n) {
  auto names = sceneNames(report);
  names.resize(std::min(n, names.size()));
  return names;
}

// Frames each stay on the loading screen lasted, in the order they happened.
std::vector<int> loadingScreenFrames(const json& report) {
  std::vector<int> frames;
  const auto& scenes = report["scenes"];
  for (std::size_t i = 0; i + 1 < scenes.size(); ++i)
    if (scenes[i]["name"] == "LoadScreen")
      frames.push_back(scenes[i + 1]["frame"].get<int>() - scenes[i]["frame"].get<int>());
  return frames;
}

json sceneObject(const std::string& file, const std::string& name) {
  json scene = json::parse(readFile(kAssets + "/scenes/" + file));
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == name) return o;
  return nullptr;
}

TEST_F(LevelRoadTest, LevelButtonsFollowTheStoredProgress) {
  struct Case {
    int stored;              // 0: nothing stored yet
    std::vector<bool> open;  // levels 1 to 5
  };
  for (const Case& c : {Case{0, {true, false, false, false, false}}, Case{3, {true, true, true, false, false}},
                        Case{4, {true, true, true, true, false}}}) {
    SCOPED_TRACE(c.stored);
    std::filesystem::remove_all(prefs);
    if (c.stored) storeProgress(c.stored);
    std::vector<std::string> watch{"ButtonSettings::releasedLevelStatic"};
    for (int level = 1; level <= 5; ++level)
      watch.push_back("Level " + std::to_string(level) + "/UiButton.interactable");
    json report = run("levelMenuMo", "--frames 3", Script{}, watch);
    EXPECT_EQ(report["watch"]["ButtonSettings::releasedLevelStatic"], c.stored ? c.stored : 1);
    for (int level = 1; level <= 5; ++level)
      EXPECT_EQ(report["watch"]["Level " + std::to_string(level) + "/UiButton.interactable"], c.open[level - 1])
          << "level " << level;
  }
}

TEST_F(LevelRoadTest, FreshInstallOpensOnlyTheFirstLevelThroughTheLoadingScreen) {
  Script input;
  input.click(0.2, levelButton(2)).click(0.5, levelButton(1));
  json report = run("levelMenuMo", kLongRun, input, {"ButtonSettings::releasedLevelStatic"});
  EXPECT_EQ(firstScenes(report, 3), (std::vector<std::string>{"levelMenuMo", "LoadScreen", "1"}))
      << "the locked level 2 does not open";
  for (int frames : loadingScreenFrames(report)) EXPECT_GE(frames, kFramesPerSecond / 2);
  EXPECT_EQ(report["watch"]["ButtonSettings::releasedLevelStatic"], 1);
}

// A player who has released level 2 picks it, drives it to the finish (the
// autopilot steers), presses "next level" on its end screen and reaches level 3
// through the loading screen. The progress is stored: in the next run the level
// select opens with level 3 unlocked. The "next level" button sits where the
// other scenes of the road have no button; it is pressed twice a second all
// along, and the autopilot drives every level it meets, so the run may go on
// past level 3.
TEST_F(LevelRoadTest, FinishingALevelReleasesTheNextOneForLaterRuns) {
  storeProgress(2);
  Script drive;
  drive.click(0.5, levelButton(2));
  for (double t = 1; t < 600; t += 0.5) drive.click(t, kNextLevelButton);
  json road = run("levelMenuMo", kLongRun, drive, {"ButtonSettings::releasedLevelStatic"}, "--autopilot");
  ASSERT_EQ(firstScenes(road, 6),
            (std::vector<std::string>{"levelMenuMo", "LoadScreen", "2", "OK", "LoadScreen", "3"}));
  for (int frames : loadingScreenFrames(road))
    EXPECT_GE(frames, kFramesPerSecond / 2) << "the loading screen shows for 0.5 s";
  const json released = road["watch"]["ButtonSettings::releasedLevelStatic"];
  EXPECT_GE(released, 3);
  EXPECT_EQ(json::parse(readFile(prefs + "/prefs.json"))["levelMenuMo"], released);

  const int locked = released.get<int>() + 1;
  ASSERT_LE(locked, 16) << "the run is too short to release every level";
  const std::string lockedButton = "Level " + std::to_string(locked) + "/UiButton.interactable";
  json next = run("levelMenuMo", "--frames 3", Script{},
                  {"ButtonSettings::releasedLevelStatic", "Level 3/UiButton.interactable", lockedButton});
  EXPECT_EQ(next["watch"]["ButtonSettings::releasedLevelStatic"], released);
  EXPECT_EQ(next["watch"]["Level 3/UiButton.interactable"], true);
  EXPECT_EQ(next["watch"][lockedButton], false) << "the level after the last one released stays locked";

  Script pick;
  pick.click(0.2, levelButton(locked)).click(0.5, levelButton(3));
  json again = run("levelMenuMo", kLongRun, pick, {});
  EXPECT_EQ(firstScenes(again, 3), (std::vector<std::string>{"levelMenuMo", "LoadScreen", "3"}));
}

// Level 3 counts down from 149 s and drains 2 health a second. The pause
// button and the P key stop both, and the car, while the game is paused.
TEST_F(LevelRoadTest, PauseFreezesTheCountdownTheHealthDrainAndTheCar) {
  const std::vector<std::string> watch{"Level Rules/CountDown4.timeLeft", "PlayerManager::health",
                                       "Car/Object.position", "SumPause2::Status"};
  Script pausedByButton;
  pausedByButton.throttle(0, 1).click(2.25, kPauseButton);
  json paused = run("3", "--seconds 6.5", pausedByButton, watch);
  EXPECT_NEAR(paused["watch"]["Level Rules/CountDown4.timeLeft"].get<double>(), 149 - 2.3, 0.05)
      << "the click lands when the button is let go";
  EXPECT_EQ(paused["watch"]["PlayerManager::health"], 96) << "ticks at 1 s and 2 s only";
  EXPECT_EQ(paused["watch"]["SumPause2::Status"], true);
  json atPause = run("3", "--seconds 2.5", pausedByButton, watch);
  EXPECT_EQ(atPause["watch"]["Car/Object.position"], paused["watch"]["Car/Object.position"]) << "the car stands still";

  Script pauseAndResume;
  pauseAndResume.key(2.25, "p").key(4.25, "p");
  json resumed = run("3", "--seconds 6.5", pauseAndResume, watch);
  EXPECT_NEAR(resumed["watch"]["Level Rules/CountDown4.timeLeft"].get<double>(), 149 - 4.5, 0.05);
  EXPECT_EQ(resumed["watch"]["PlayerManager::health"], 92);
  EXPECT_EQ(resumed["watch"]["SumPause2::Status"], false);
  std::vector<std::string> pauseLog;
  for (const auto& line : resumed["log"])
    if (line["text"].get<std::string>().starts_with("Pause status set to ")) pauseLog.push_back(line["text"]);
  EXPECT_EQ(pauseLog, (std::vector<std::string>{"Pause status set to False", "Pause status set to True",
                                                "Pause status set to False"}));
}

// In level 3 the road bends left behind the first checkpoint; a car that rolls
// on straight ends in the lake and is put back on that checkpoint, at rest. The
// frame in which that happens is found by halving: runs are repeatable as long
// as no scene is loaded.
TEST_F(LevelRoadTest, LakePutsTheCarBackOnTheLastCheckpointAtRest) {
  json checkpoint = sceneObject("3.json", "Checkpoint 1");
  ASSERT_TRUE(checkpoint.is_object());
  ASSERT_EQ(checkpoint["tag"], "checkpoint");
  const json& place = checkpoint["position"];
  const json turn = checkpoint.value("rotation", json{0, 0, 0});

  Script rollOn;
  rollOn.throttle(0, 1).throttle(6, 0);
  const std::vector<std::string> watch{"Car/Object.position",  "Car/Object.eulerAngles",
                                       "Car/car9.speed",       "Car/Animator.currentState",
                                       "Car/respawn.startPos", "Checkpoint 1/Object.position"};
  auto at = [&](int frame) { return run("3", "--frames " + std::to_string(frame), rollOn, watch)["watch"]; };
  auto inLake = [](const json& w) { return w["Car/Animator.currentState"] == "LOSE00"; };

  int before = 0, after = 14 * kFramesPerSecond;
  json end = at(after);
  ASSERT_TRUE(inLake(end)) << "the car did not reach the lake";
  EXPECT_TRUE(end["Checkpoint 1/Object.position"].is_null()) << "the checkpoint is taken";
  for (int i : {0, 1, 2}) EXPECT_NEAR(end["Car/respawn.startPos"][i].get<double>(), place[i].get<double>(), 1e-3);
  while (after - before > 1) {
    int mid = (before + after) / 2;
    (inLake(at(mid)) ? after : before) = mid;
  }
  json w = at(after);
  SCOPED_TRACE("frame " + std::to_string(after));
  EXPECT_GT(at(before)["Car/Object.position"][2].get<double>(), place[2].get<double>() + 30) << "it came from the lake";
  for (int i : {0, 1, 2}) EXPECT_NEAR(w["Car/Object.position"][i].get<double>(), place[i].get<double>(), 1e-3);
  for (int i : {0, 1, 2})
    EXPECT_NEAR(std::remainder(w["Car/Object.eulerAngles"][i].get<double>() - turn[i].get<double>(), 360.0), 0, 0.01);
  EXPECT_LT(w["Car/car9.speed"].get<double>(), 0.01) << "at rest";
  // With no input it stays at rest: nothing left over from the drive pushes it on.
  for (int seconds : {2, 4, 8})
    EXPECT_LT(at(after + seconds * kFramesPerSecond)["Car/car9.speed"].get<double>(), 0.5) << seconds << " s later";
}

}  // namespace
}  // namespace skidpad::test
