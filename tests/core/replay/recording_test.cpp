// Recording files: steps written briefly and read back bit for bit, a round
// trip of every section, and clear refusals of broken files.
#include "core/replay/recording.h"

#include "core/input/input.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace skidpad::test {
namespace {

// Makes one recording with each section filled, which the tests save, load and damage. Saving
// shortens the steps to runs of equal values, and loading must restore the same floats; it can
// also fill an InputScript that feeds the recorded input to an Input by time. A file that breaks a
// rule ends in a RecordingError.
Recording sample() {
  Recording r;
  r.build = "abc123";
  r.scene = "2";
  r.seed = 7;
  r.adSettings = {"network=none"};
  r.prefs = R"({"level": 3})";
  // Three equal steps make a run, and 0.016667f is close to 1/60 but not equal, so it must end
  // that run. The last 1/60 comes after other values and is written on its own.
  r.steps = {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.016667f, 0.033334f, 1.0f / 60};
  r.input = nlohmann::json::parse(R"([{"t": 0, "key": "up", "down": true}, {"t": 0.05, "mouse_motion": [3, -2]}])");
  r.hashes = {{60, 0x0123456789abcdefull}, {120, 0xfedcba9876543210ull}};
  return r;
}

TEST(RecordingTest, ShortestFloatTextReadsBackTheSameBits) {
  // The nextafter value is the float directly above 1/60, so the text needs enough digits to tell
  // two neighbours apart.
  for (float v : {1.0f / 60, 0.016667f, 0.1f, 1e-6f, 3.0f, 0.0f, 123.456f, std::nextafter(1.0f / 60, 1.0f)}) {
    std::string text = shortestFloatText(v);
    float back = static_cast<float>(std::strtod(text.c_str(), nullptr));
    // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
  }
  EXPECT_EQ(shortestFloatText(0.016667f), "0.016667");
}

TEST(RecordingTest, SavedFileReadsBackAsItWasWithRunsOfSteps) {
  std::string dir = writeTree({});
  Recording r = sample();
  ASSERT_TRUE(r.save(dir + "/r.json"));
  EXPECT_EQ(r.toJson()["steps"].dump(), "[[3,0.016666668],0.016667,0.033334,0.016666668]");
  InputScript timeline;
  Recording back = Recording::load(dir + "/r.json", &timeline);
  EXPECT_EQ(back.toJson(), r.toJson());
  EXPECT_EQ(back.steps, r.steps);
  // The timeline is ready to feed.
  Input input;
  // Time 0.1 covers both events, the key at 0 and the mouse motion at 0.05. The input is fed
  // before beginFrame so that the frame begun next sees it.
  timeline.applyUntil(0.1, input);
  input.beginFrame(0.01f);
  EXPECT_TRUE(input.getKey("up"));
  EXPECT_GT(input.getAxis("Mouse X"), 0.0f);
}

TEST(RecordingTest, BrokenFilesAreRefusedWithFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"format": "something else"})", "not a skidpad recording"},
      {R"({"format": "skidpad recording", "version": 99})", "recording version 99"},
      {R"({"format": "skidpad recording", "version": 1, "build": "b"})", "has no \"scene\""},
  };
  for (const auto& [text, expected] : cases) {
    std::string dir = writeTree({{"r.json", text}});
    try {
      Recording::load(dir + "/r.json");
      // Reached only when load accepts the broken text, since a refusal jumps to the handler.
      ADD_FAILURE() << text;
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("r.json:1:"), std::string::npos) << e.what();
    }
  }
  nlohmann::json bad = sample().toJson();
  // A run of two steps of -1 is well-formed JSON, so the refusal has to come from the check on the
  // step value.
  bad["steps"] = nlohmann::json::parse("[[2, -1]]");
  bad["input"] = nlohmann::json::parse(R"([{"t": 0, "key": "no such key", "down": true}])");
  for (const char* section : {"steps", "input"}) {
    nlohmann::json one = sample().toJson();
    // One broken section goes into an otherwise good recording, so the other bad section cannot be
    // what causes the refusal.
    one[section] = bad[section];
    std::string dir = writeTree({{"r.json", one.dump()}});
    EXPECT_THROW(Recording::load(dir + "/r.json"), RecordingError) << section;
  }
}

}  // namespace
}  // namespace skidpad::test
