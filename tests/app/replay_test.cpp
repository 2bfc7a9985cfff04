// Recordings end to end on level 2 with the real assets: a recorded drive
// replays bit for bit, recording changes nothing in the run's report, and a
// recording with other steps or from another build is refused. Telemetry
// writes one row per physics step under its named columns.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace skidpad::test {
namespace {

using nlohmann::json;

// Builds command lines for the program, runs it, and judges the runs by exit code, printed output
// and the files they write. A drive run reads the key script and may leave a report, a recording
// or a telemetry table; a replay run takes such a recording and writes a report of its own. The
// files share one directory that the fixture sets up anew for each test, so a test has to make its
// own recording before it can replay or alter one.
struct ReplayTest : ::testing::Test {
  // Throttle is held from 0.2 s to 4.5 s with a right turn inside it, then the down key takes over
  // at the same moment. That key is not released, so it still acts when the run ends at 6 s.
  std::string dir = writeTree({
      {"drive.json", R"([
        {"t": 0.2, "key": "up", "down": true},
        {"t": 2.5, "key": "right", "down": true},
        {"t": 3.5, "key": "right", "down": false},
        {"t": 4.5, "key": "up", "down": false},
        {"t": 4.5, "key": "down", "down": true}])"},
  });
  // Starts with a space because it is appended straight after a closing quote. Drives and replays
  // both add it, which makes their "watch" sections comparable.
  std::string watches = " --watch Car/car9.speed --watch Car/Object.position --watch Car/Object.eulerAngles";

  std::string common() {
    return std::string("--headless --quiet --assets '") + SKIDPAD_SOURCE_DIR + "/assets' --prefs '" + dir + "/prefs'";
  }
  std::string drive() { return common() + " --scene 2 --seconds 6 --input '" + dir + "/drive.json'" + watches; }
  json report(const std::string& name) { return json::parse(readFile(dir + "/" + name)); }
  // Gives no scene, length or key script, so the replay has to take these from the recording.
  RunResult replay(const std::string& file, const std::string& reportName) {
    return runSkidpad(common() + " --replay '" + dir + "/" + file + "' --report '" + dir + "/" + reportName + "'" + watches);
  }
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before a replay opens it.
  void writeJson(const std::string& name, const json& value) { std::ofstream(dir + "/" + name) << value.dump(); }
};

TEST_F(ReplayTest, RecordedDriveReplaysBitForBitAndRecordingChangesNothing) {
  auto plain = runSkidpad(drive() + " --report '" + dir + "/plain.json'");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  auto recorded = runSkidpad(drive() + " --report '" + dir + "/recorded.json' --record '" + dir + "/rec.json'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  // The two command lines differ only in --record and the report's name, and the texts are
  // compared byte for byte. A report that held its own path or the wall clock time would fail
  // here.
  EXPECT_EQ(readFile(dir + "/plain.json"), readFile(dir + "/recorded.json"));

  json rec = report("rec.json");
  EXPECT_EQ(rec["scene"], "2");
  EXPECT_EQ(rec["hashes"].size(), 6u);  // seconds 1 to 6 begin within the 360 frames
  auto r = replay("rec.json", "replayed.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json original = report("recorded.json");
  json replayed = report("replayed.json");
  EXPECT_EQ(replayed["replay"], json::parse(R"({"frames": 360, "recordedFrames": 360, "hashesChecked": 6, "divergedAt": null})"));
  // Numbers are compared exactly, with no tolerance: one differing bit in speed, position or
  // angles is a failure.
  EXPECT_EQ(replayed["watch"], original["watch"]);
  EXPECT_EQ(replayed["frames"], original["frames"]);
  // Guards the comparisons above, which a car that never moved would also pass.
  EXPECT_GT(original["watch"]["Car/car9.speed"].get<double>(), 5.0);
}

TEST_F(ReplayTest, OtherStepsOrAnotherBuildAreRefused) {
  ASSERT_EQ(runSkidpad(drive() + " --record '" + dir + "/rec.json'").exitCode, 0);
  json rec = report("rec.json");

  json slower = rec;
  // One entry of step count and step length: still 360 frames, but of 1/50 s instead of 1/60 s.
  // The recorded hashes stay as they were, so the replayed state no longer matches them.
  slower["steps"] = json::array({json::array({360, 1.0 / 50})});
  writeJson("slower.json", slower);
  auto r = replay("slower.json", "slower-report.json");
  // A replay that runs but diverges ends with 3, while a recording turned down for its build ends
  // with 2 below. The report is still written on divergence, and the next checks read it.
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("differs from the recording after frame"), std::string::npos) << r.output;
  EXPECT_FALSE(report("slower-report.json")["replay"]["divergedAt"].is_null());

  json other = rec;
  other["build"] = "0123456789abcdef";
  writeJson("other.json", other);
  r = replay("other.json", "other-report.json");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("recorded by build 0123456789abcdef, but this is build"), std::string::npos) << r.output;
}

TEST_F(ReplayTest, TelemetryHasOneRowPerPhysicsStepUnderItsHeader) {
  auto r = runSkidpad(drive() + " --telemetry '" + dir + "/t.csv' --watch Time::fixedDeltaTime");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::istringstream csv(readFile(dir + "/t.csv"));
  std::string line;
  // Takes the header off first, so the loop counts data rows only.
  std::getline(csv, line);
  EXPECT_EQ(line,
            "time,speed_kmh,gear,engine_pitch,throttle,brake,steer,"
            "fl_forward_slip,fl_sideways_slip,fl_load,fr_forward_slip,fr_sideways_slip,fr_load,"
            "rl_forward_slip,rl_sideways_slip,rl_load,rr_forward_slip,rr_sideways_slip,rr_load,x,y,z");
  int rows = 0;
  double lastTime = 0, maxSpeed = 0;
  while (std::getline(csv, line)) {
    ++rows;
    // 22 columns give 21 commas: 7 for the car, 3 for each of 4 wheels, and 3 for the position.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 21) << line;
    // std::stod stops at the first comma, so it reads just the time column; the next line does the
    // same from the second column on.
    lastTime = std::stod(line);
    maxSpeed = std::max(maxSpeed, std::stod(line.substr(line.find(',') + 1)));
  }
  // Fixed steps of 0.02 s over 6 s.
  EXPECT_EQ(rows, 300);
  // The last row carries the time at the end of its step, 300 * 0.02 = 6.0; a stamp from the start
  // of the step would give 5.98.
  EXPECT_NEAR(lastTime, 6.0, 1e-3);
  EXPECT_GT(maxSpeed, 5.0);
}

}  // namespace
}  // namespace skidpad::test
