// The ghost car: the best drive's poses are kept across sessions, a slower
// drive keeps them, and the ghost is only drawn: a car driving through it
// moves exactly as with no ghost at all.
#include "app/best_times.h"
#include "app/game_session.h"
#include "app/ghost_car.h"
#include "core/log.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "core/settings/player_settings.h"
#include "support/probe.h"
#include "support/session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace skidpad::test {
namespace {

bool logged(const std::string& part) {
  for (const LogLine& l : Log::lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

struct GhostCarTest : ::testing::Test {
  // The car is a free body with a box collider that drifts along x at 4 m/s.
  std::string dir = writeTree({
      {"build.json", R"({"scenes": [{"name": "Lap", "file": "lap.json"}, {"name": "Win", "file": "win.json"},
                                    {"name": "Menu", "file": "menu.json"}]})"},
      {"lap.json", R"({"objects": [{"name": "Car", "position": [-6, 1, 0], "components": [
                         {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]},
                         {"type": "MeshRenderer", "mesh": "box"}, {"type": "car"}]}]})"},
      {"win.json", R"({"objects": []})"},
      {"menu.json", R"({"objects": []})"},
  });

  std::unique_ptr<GameSession> session() { return startQuietSession(dir, "Menu"); }
  // Drives the lap for `frames` frames of 1/60 s; `parked` holds the car at the
  // origin (where the next drive meets the ghost), otherwise it drifts. Returns
  // the car's x after each frame.
  std::vector<float> drive(Engine& engine, int frames, bool parked, const char* to = "Win") {
    engine.scenes().loadNow("Lap");
    Object& car = *engine.find("Car");
    auto* body = car.getComponent<Rigidbody>();
    body->setVelocity(Vec3(4, 0, 0));
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      if (parked) {
        car.transform().setPosition(Vec3(0, 1, 0));
        body->setVelocity(Vec3());
      }
      engine.runFrame(1.0f / 60);
      xs.push_back(car.transform().position().x);
    }
    engine.scenes().loadNow(to);
    return xs;
  }
};

TEST_F(GhostCarTest, TheBestDriveBecomesTheGhostAndASlowerOneKeepsIt) {
  {
    auto s = session();
    drive(s->engine(), 120, true);
    drive(s->engine(), 180, false);  // slower
  }
  auto s = session();
  s->engine().scenes().loadNow("Lap");
  const auto& shown = s->ghostCar().shown();
  ASSERT_TRUE(shown) << "the best drive survives a restart";
  EXPECT_NEAR(shown->time, 2.0, 0.02);
  EXPECT_NEAR(shown->length(), 2.0, 0.05);
  EXPECT_NEAR(shown->at(1.0).position.x, 0, 1e-3) << "the parked drive, not the slower drifting one";
  ASSERT_TRUE(s->ghostCar().ghost());
  s->engine().runFrame(1.0f / 60);
  Object* ghost = s->ghostCar().ghost();
  EXPECT_TRUE(ghost->activeInHierarchy());
  EXPECT_NEAR(ghost->transform().position().x, 0, 1e-3);
  auto* part = ghost->getComponentInChildren<MeshRenderer>();
  ASSERT_TRUE(part);
  EXPECT_TRUE(part->sharedMaterial()->transparent());
  EXPECT_LT(part->sharedMaterial()->mainColor().a, 1);
  PlayerSettings::of(s->engine()).setGhost(false);
  s->engine().runFrame(1.0f / 60);
  EXPECT_FALSE(ghost->activeInHierarchy()) << "switched off in the settings";
}

TEST_F(GhostCarTest, ACarDrivesThroughTheGhostAsIfItWereNotThere) {
  auto s = session();
  Engine& engine = s->engine();
  drive(engine, 200, true);  // the ghost parks at the origin for 3.3 s
  PlayerSettings::of(engine).setGhost(false);
  const std::vector<float> alone = drive(engine, 180, false, "Menu");
  PlayerSettings::of(engine).setGhost(true);
  engine.scenes().loadNow("Lap");
  Object* ghost = s->ghostCar().ghost();
  ASSERT_TRUE(ghost);
  EXPECT_FALSE(ghost->getComponentInChildren<Collider>(true)) << "the ghost has nothing to collide with";
  EXPECT_FALSE(ghost->getComponentInChildren<Rigidbody>(true));
  const std::vector<float> withGhost = drive(engine, 180, false, "Menu");
  EXPECT_GT(withGhost.back(), 5) << "the car went through the origin";
  EXPECT_EQ(withGhost, alone) << "bit for bit the same drive";
}

TEST_F(GhostCarTest, ABrokenGhostFileIsReportedAndTheDriveGoesOn) {
  {
    auto s = session();
    drive(s->engine(), 60, true);
  }
  std::ofstream(dir + "/prefs/" + GhostRun::fileName("Lap"), std::ios::trunc) << R"({"format": "skidpad-ghost", "version": 1)";
  auto s = session();
  s->engine().scenes().loadNow("Lap");
  EXPECT_FALSE(s->ghostCar().shown());
  EXPECT_FALSE(s->ghostCar().ghost());
  s->engine().runFrame(1.0f / 60);
  EXPECT_TRUE(logged("this drive has no ghost"));
}

TEST(GhostRunTest, FileNamesStayOnePlainFile) {
  EXPECT_EQ(GhostRun::fileName("9TV"), "ghost-9TV.json");
  EXPECT_EQ(GhostRun::fileName("../Game Over"), "ghost-___Game_Over.json");
}

}  // namespace
}  // namespace skidpad::test
