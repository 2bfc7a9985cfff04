// Headless runs list the advert events in order, and refuse bad advert settings.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Each test gets a small build whose start scene holds one advert component. The short latency and
// close delay let a whole advert, from request to close, fit into a run of three seconds.
struct AdReportTest : ::testing::Test {
  std::string dir = writeTree({
      {"build.json", R"({"scenes": [{"name": "Start", "file": "scenes/start.json"},
                                    {"name": "LoadScreen", "file": "scenes/empty.json"},
                                    {"name": "9", "file": "scenes/empty.json"}]})"},
      {"scenes/start.json", R"({"objects": [{"name": "Ad", "components": [{"type": "MyA1"}]}]})"},
      {"scenes/empty.json", R"({"objects": []})"},
      {"ads.json", R"({"loadLatency": 0.5, "closeButtonDelay": 1})"},
      {"broken-ads.json", "{\n\"fillRate\": 2}"},
  });
  // Returns just the event names in order. The full report stays in the test's directory, where a
  // test can read the other fields after the run.
  nlohmann::json run(const std::string& extra) {
    auto r = runSkidpad("--headless --quiet --scene Start --seconds 3 --assets '" + dir + "' --prefs '" + dir +
                        "/prefs' --report '" + dir + "/report.json' " + extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json report = nlohmann::json::parse(readFile(dir + "/report.json"));
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : report["adverts"]) events.push_back(e["event"]);
    return events;
  }
};

TEST_F(AdReportTest, ListsTheEventsOfEachPath) {
  EXPECT_EQ(run(""), nlohmann::json({"request", "loaded", "opened", "closed"})) << "headless: closed once allowed";
  EXPECT_EQ(run("--ad viewer=person"), nlohmann::json({"request", "loaded", "opened"})) << "nobody closes it";
  // Each failure is followed by a new request. Five of them are answered within the three seconds,
  // and the run ends with the sixth still open.
  EXPECT_EQ(run("--ad offline=true").dump(),
            nlohmann::json({"request", "failed", "request", "failed", "request", "failed", "request", "failed", "request",
                            "failed", "request"})
                .dump());
}

TEST_F(AdReportTest, EachEntryHasItsFrameAdAndUnit) {
  run("--ad viewer=clicks");
  auto adverts = nlohmann::json::parse(readFile(dir + "/report.json"))["adverts"];
  // An assertion that ends the test here, because the lines below index into the list.
  ASSERT_EQ(adverts.size(), 5u);
  EXPECT_EQ(adverts[3]["event"], "left application");
  EXPECT_EQ(adverts[0]["ad"], "interstitial");
  EXPECT_EQ(adverts[0]["frame"], 1);
  // The request is in frame 1, and half a second at 60 frames per second is 30 frames more.
  EXPECT_EQ(adverts[1]["frame"], 31) << "loaded after the file's 0.5 s latency";
  EXPECT_FALSE(adverts[0]["unit"].get<std::string>().empty());
}

TEST_F(AdReportTest, BadSettingsStopTheRunWithTheReason) {
  struct Case {
    std::string args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"--ads '" + dir + "/broken-ads.json'", "broken-ads.json:2: fillRate: expected a number from 0"},
      {"--ad fillRate=lots", "fillRate=lots\": expected a number"},
      {"--ad colour=red", "colour=red\": unknown setting"},
      {"--ad offline", "expected KEY=VALUE"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    auto r = runSkidpad("--headless --quiet --frames 1 --assets '" + dir + "' " + k.args);
    // Bad settings must give exit code 2 as well as the reason, so a script can tell them from a
    // normal run.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find(k.says), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace skidpad::test
