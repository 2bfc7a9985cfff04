// Scheduled operations and timed sequences run on game time and end, without
// acting, when their object is deactivated or destroyed.
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Runs delayed actions, repeating actions and a coroutine on one component and checks when each
// acts. The coroutine notes its progress in seen, and the plain actions count their runs in a
// local variable. All waits are measured in game time, which moves only when the fixture steps
// frames, and deactivating or destroying the object drops whatever is still waiting.
struct Waiter : Component {
  std::vector<std::string> seen;
  Sequence run(float wait) {
    seen.push_back("begin");
    co_await waitSeconds(wait);
    seen.push_back("after wait");
    co_await waitSeconds(0);
    seen.push_back("next frame");
  }
};

struct SchedulerTest : ::testing::Test {
  TestEngine e;
  Object* o = &e->createObject("O");
  // Depends on o, which in turn depends on e, so the order of these three members must stay as it
  // is.
  Waiter& w = o->addComponent<Waiter>();
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) e->runFrame(dt);
  }
};

TEST_F(SchedulerTest, OnceAfterADelayFollowsTheTimeScale) {
  int runs = 0;
  w.schedule(1.0f, [&] { ++runs; });
  e->clock().timeScale = 0;
  frames(50);
  EXPECT_EQ(runs, 0);
  e->clock().timeScale = 1;
  frames(9);
  EXPECT_EQ(runs, 0);
  frames(2);
  EXPECT_EQ(runs, 1);
  frames(20);
  EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, RepeatingRunsAtItsInterval) {
  int runs = 0;
  w.scheduleRepeating(0.5f, 1.0f, [&] { ++runs; });
  // The action is due at 0.5 s and then every 1 s. At 0.4 s it has not run, at 0.6 s it has run
  // once, and at 1.6 s twice.
  frames(4);
  EXPECT_EQ(runs, 0);
  frames(2);
  EXPECT_EQ(runs, 1);
  frames(10);
  EXPECT_EQ(runs, 2);
  w.cancelScheduled();
  frames(30);
  EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, SequenceWaitsGameSecondsThenAFrame) {
  w.startSequence(w.run(0.3f));
  // The sequence runs up to its first wait at once, before any frame.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"begin"}));
  e->clock().timeScale = 0;
  frames(10);
  EXPECT_EQ(w.seen.size(), 1u);
  e->clock().timeScale = 1;
  frames(2);
  EXPECT_EQ(w.seen.size(), 1u);
  frames(2);
  EXPECT_EQ(w.seen, (std::vector<std::string>{"begin", "after wait"}));
  // A wait of 0 seconds still gives up control until the next frame rather than going straight on.
  frames(1);
  EXPECT_EQ(w.seen.back(), "next frame");
}

TEST_F(SchedulerTest, DeactivationAndDestructionEndPendingWork) {
  int runs = 0;
  w.schedule(0.2f, [&] { ++runs; });
  w.startSequence(w.run(0.2f));
  o->setActive(false);
  // Turning the object back on within the same frame does not bring the work back; it was dropped
  // at deactivation.
  o->setActive(true);
  frames(10);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(w.seen.size(), 1u);
  EXPECT_EQ(e->scheduler().pending(), 0u);

  Object& other = e->createObject("Other");
  auto& w2 = other.addComponent<Waiter>();
  w2.schedule(0.2f, [&] { ++runs; });
  w2.startSequence(w2.run(0.2f));
  e->destroy(other);
  frames(10);
  EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, AnActionMayDeactivateItsOwnObject) {
  int runs = 0;
  w.scheduleRepeating(0.1f, 0.1f, [&] {
    ++runs;
    o->setActive(false);
  });
  // Both actions fall due in the same frame. The first deactivates the object, so the second must
  // be skipped even though its time has come; otherwise runs would be 2.
  w.schedule(0.1f, [&] { ++runs; });
  frames(5);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace skidpad::test
