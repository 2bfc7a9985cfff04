// The recorder keeps what is fed between frames, not what the frame itself
// feeds, and hashes the bodies after each frame that starts a new second.
#include "core/replay/recorder.h"

#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Feeds input from inside every frame, as on-screen controls do.
class InFrameFeeder : public EngineModule {
 public:
  explicit InFrameFeeder(Engine& engine) : engine_(engine) {}
  void ikPass() override { engine_.input().setVirtualAxis("Vertical", 1); }

 private:
  Engine& engine_;
};

TEST(RecorderTest, KeepsBetweenFrameInputStepsAndASecondlyHash) {
  TestEngine engine;
  engine->addModule(std::make_unique<InFrameFeeder>(*engine));
  Recorder recorder(*engine, Recording{});
  engine->input().setKey(KeyCode::A, true);
  for (int i = 0; i < 9; ++i) {
    if (i == 5) engine->input().setKey(KeyCode::A, false);
    recorder.runFrame(0.25f);
  }
  const Recording& r = recorder.recording();
  EXPECT_EQ(r.input, nlohmann::json::parse(R"([{"key": "a", "down": true, "t": 0.0},
                                              {"key": "a", "down": false, "t": 1.25}])"));
  EXPECT_EQ(r.steps, std::vector<float>(9, 0.25f));
  ASSERT_EQ(r.hashes.size(), 2u);
  EXPECT_EQ(r.hashes[0].first, 4);
  EXPECT_EQ(r.hashes[1].first, 8);
}

}  // namespace
}  // namespace skidpad::test
