// Best times: a finished level keeps its time in the preferences, only a
// better time replaces it, and a new session reads it back.
#include "app/best_times.h"
#include "app/game_session.h"
#include "app/lap_plots.h"
#include "core/scene/scene_manager.h"
#include "core/ui/gui.h"
#include "support/probe.h"
#include "support/session.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

struct BestTimesTest : ::testing::Test {
  std::string dir = writeTree({
      {"build.json", R"({"scenes": [{"name": "Lap", "file": "lap.json"}, {"name": "Win", "file": "win.json"},
                                    {"name": "Menu", "file": "menu.json"}]})"},
      {"lap.json", R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "car"}]},
                                   {"name": "Gate", "tag": "checkpoint", "position": [0, 0, 10], "rotation": [0, 90, 0],
                                    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 4, 1]}]}]})"},
      {"win.json", R"({"objects": []})"},
      {"menu.json", R"({"objects": []})"},
  });

  std::unique_ptr<GameSession> session() { return startQuietSession(dir, "Menu"); }
  // Drives the lap for `frames` frames of 0.05 s, then leaves it for `to`.
  void drive(Engine& engine, int frames, const char* to) {
    engine.scenes().loadNow("Lap");
    for (int i = 0; i < frames; ++i) engine.runFrame(0.05f);
    engine.scenes().loadNow(to);
  }
};

TEST_F(BestTimesTest, EachCheckpointShowsTheDeltaToTheBestRunsSplit) {
  auto s = session();
  Engine& engine = s->engine();
  // Reaches the gate (1 m thick along x once turned) after `gateFrame` frames of 0.05 s.
  auto lap = [&](int gateFrame, int frames) {
    engine.scenes().loadNow("Lap");
    Object& car = *engine.find("Car");
    for (int i = 0; i < frames; ++i) {
      car.transform().setPosition(i + 1 >= gateFrame && i + 1 < gateFrame + 2 ? Vec3(0.2f, 1, 10) : Vec3(5, 1, 0));
      engine.runFrame(0.05f);
    }
  };
  lap(20, 40);
  EXPECT_FALSE(s->bestTimes().lastDelta()) << "no best run to compare with yet";
  engine.scenes().loadNow("Win");
  ASSERT_TRUE(s->bestTimes().bestSplit("Lap", 0));
  EXPECT_NEAR(*s->bestTimes().bestSplit("Lap", 0), 1.0, 0.06);
  lap(30, 35);
  ASSERT_TRUE(s->bestTimes().lastDelta());
  EXPECT_NEAR(*s->bestTimes().lastDelta(), 0.5, 1e-3);
  EXPECT_NE(s->bestTimes().hudText().find("CP1 +0.5"), std::string::npos) << s->bestTimes().hudText();
}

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

// In the levels the respawn component removes a gate as soon as the car's
// collider touches it, while the car's centre is still short of the gate.
TEST_F(BestTimesTest, AGateTakenAwayAtTheCarsFirstTouchStillCounts) {
  auto s = session();
  Engine& engine = s->engine();
  engine.scenes().loadNow("Lap");
  Object& car = *engine.find("Car");
  car.transform().setPosition(Vec3(2.3f, 1, 10));  // the bumper at the gate, the centre 1.8 m short
  engine.runFrame(0.05f);
  engine.destroy(*engine.find("Gate"));
  for (int i = 0; i < 10; ++i) engine.runFrame(0.05f);
  engine.scenes().loadNow("Win");
  ASSERT_TRUE(s->bestTimes().bestSplit("Lap", 0));
  EXPECT_NEAR(*s->bestTimes().bestSplit("Lap", 0), 0.05, 0.06);
}

TEST_F(BestTimesTest, TheFinishScreenPlotsTheLastFinishedDrive) {
  auto s = session();
  Engine& engine = s->engine();
  drive(engine, 40, "Win");
  drive(engine, 10, "Menu");  // left unfinished: the plots keep the finished drive
  const LapTrace& lap = s->lapPlots().lastLap();
  EXPECT_EQ(lap.level, "Lap");
  EXPECT_NEAR(lap.time, 2.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(lap.speedKmh.size()), 2.0 / LapPlots::kInterval, 2);
  EXPECT_EQ(lap.gear.size(), lap.speedKmh.size());
  EXPECT_EQ(lap.slip.size(), lap.speedKmh.size());
  // The frame's GUI is dropped at its end, so the plots are drawn here and read at once.
  auto plots = [&] {
    engine.runFrame(0.05f);
    s->lapPlots().ikPass();
    std::vector<std::string> titles;
    for (const UiDrawCommand& c : Gui::of(engine).drawList().commands())
      if (c.kind == UiDrawCommand::Kind::Plot) titles.push_back(c.text);
    return titles;
  };
  EXPECT_TRUE(plots().empty()) << "only the finish screen shows them";
  engine.scenes().loadNow("Win");
  const auto titles = plots();
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0].rfind("Speed", 0), 0u);
  EXPECT_EQ(titles[1], "Gear");
  EXPECT_EQ(titles[2].rfind("Sideways slip", 0), 0u);
}

TEST_F(BestTimesTest, AMenuWithoutBestTimesDrawsNoEmptyBox) {
  auto s = session();
  Engine& engine = s->engine();
  // The frame's GUI is dropped at its end, so the line is drawn here and read at once.
  auto fills = [&] {
    engine.runFrame(0.05f);
    s->bestTimes().ikPass();
    int n = 0;
    for (const UiDrawCommand& c : Gui::of(engine).drawList().commands())
      if (c.kind == UiDrawCommand::Kind::FillRect) ++n;
    return n;
  };
  EXPECT_EQ(fills(), 0) << "no best time yet: nothing over the menu";
  drive(engine, 40, "Win");
  engine.scenes().loadNow("Menu");
  EXPECT_EQ(fills(), 1) << "the line with the best time has its box";
}

}  // namespace
}  // namespace skidpad::test
