// Best times: a finished level keeps its time in the preferences, only a
// better time replaces it, and a new session reads it back.
#include "app/best_times.h"
#include "app/game_session.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

struct BestTimesTest : ::testing::Test {
  std::string dir = writeTree({
      {"build.json", R"({"scenes": [{"name": "Lap", "file": "lap.json"}, {"name": "Win", "file": "win.json"},
                                    {"name": "Menu", "file": "menu.json"}]})"},
      {"lap.json", R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody"}, {"type": "car"}]}]})"},
      {"win.json", R"({"objects": []})"},
      {"menu.json", R"({"objects": []})"},
  });

  std::unique_ptr<GameSession> session() {
    RunOptions options;
    options.assetsDir = dir;
    options.prefsDir = dir + "/prefs";
    PresentationOptions presentation;
    presentation.audio = false;
    auto s = std::make_unique<GameSession>(options, presentation);
    EXPECT_TRUE(s->start("Menu"));
    return s;
  }
  // Drives the lap for `frames` frames of 0.05 s, then leaves it for `to`.
  void drive(Engine& engine, int frames, const char* to) {
    engine.scenes().loadNow("Lap");
    for (int i = 0; i < frames; ++i) engine.runFrame(0.05f);
    engine.scenes().loadNow(to);
  }
};

TEST_F(BestTimesTest, OnlyFinishedAndBetterDrivesCountAndTheBestSurvivesARestart) {
  {
    auto s = session();
    Engine& engine = s->engine();
    drive(engine, 20, "Menu");  // left without finishing
    EXPECT_FALSE(s->bestTimes().best("Lap"));
    drive(engine, 40, "Win");
    ASSERT_TRUE(s->bestTimes().best("Lap"));
    EXPECT_NEAR(*s->bestTimes().best("Lap"), 2.0, 1e-3);
    drive(engine, 60, "Win");  // slower: kept the best
    EXPECT_NEAR(*s->bestTimes().best("Lap"), 2.0, 1e-3);
    drive(engine, 30, "Win");
    EXPECT_NEAR(*s->bestTimes().best("Lap"), 1.5, 1e-3);
  }
  auto again = session();
  ASSERT_TRUE(again->bestTimes().best("Lap"));
  EXPECT_NEAR(*again->bestTimes().best("Lap"), 1.5, 1e-3);
  EXPECT_EQ(BestTimes::format(83.25), "1:23.2");
}

}  // namespace
}  // namespace skidpad::test
