// Trigger volumes: enter and exit once each, after the step in which the
// overlap began or ended, on both sides; deactivation and destruction end an
// overlap without calls on destroyed components.
#include "platform/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skidpad::test {
namespace {

// Writes "LABEL enter OTHER" and "LABEL exit OTHER" into a shared log.
struct TriggerLog : Component {
  std::vector<std::string>* log = nullptr;
  std::string label;
  bool hideOnEnter = false;
  void onTriggerEnter(Collider& other) override {
    log->push_back(label + " enter " + other.object().name());
    if (hideOnEnter) other.object().setActive(false);
  }
  void onTriggerExit(Collider& other) override { log->push_back(label + " exit " + other.object().name()); }
};

struct TriggerScene : PhysicsScene {
  std::vector<std::string> log;
  Object* zone = nullptr;
  Object* ball = nullptr;
  Object* shell = nullptr;

  TriggerLog& listen(Object& o) {
    auto& l = o.addComponent<TriggerLog>();
    l.log = &log;
    l.label = o.name();
    return l;
  }
  // A trigger box spanning y 1.5..2.5 and a ball whose collider sits on a child.
  TriggerScene(float ballY, bool gravity) {
    zone = &e().createObject("Zone");
    zone->transform().setPosition({0, 2, 0});
    auto& box = zone->addComponent<BoxCollider>();
    box.setSize({4, 1, 4});
    box.setIsTrigger(true);
    ball = &e().createObject("Ball");
    ball->transform().setPosition({0, ballY, 0});
    ball->addComponent<Rigidbody>().setUseGravity(gravity);
    shell = &e().createObject("Shell", &ball->transform());
    shell->addComponent<SphereCollider>();
    listen(*zone);
    listen(*ball);
    listen(*shell);
  }
};

TEST(Trigger, ReportsEnterAndExitOnceToBothSidesAfterTheStep) {
  TriggerScene s(6, true);
  int enteredAt = -1, overlapAt = -1;
  for (int frame = 0; frame < 100; ++frame) {
    s.e().runFrame(kStep);
    if (overlapAt < 0 && s.ball->transform().position().y - 0.5f < 2.5f) overlapAt = frame;
    if (enteredAt < 0 && !s.log.empty()) enteredAt = frame;
  }
  EXPECT_EQ(enteredAt, overlapAt);
  const std::vector<std::string> expected = {"Zone enter Shell", "Shell enter Zone", "Ball enter Zone",
                                             "Zone exit Shell",  "Shell exit Zone",  "Ball exit Zone"};
  EXPECT_EQ(s.log, expected);
}

TEST(Trigger, DeactivatingOneSideEndsTheOverlapForTheOther) {
  TriggerScene s(2, false);
  s.run(0.1f);
  ASSERT_EQ(s.log.size(), 3u);
  s.log.clear();
  s.ball->setActive(false);
  s.run(0.1f);
  EXPECT_EQ(s.log, std::vector<std::string>{"Zone exit Shell"});
  s.log.clear();
  s.ball->setActive(true);
  s.run(0.1f);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Zone enter Shell", "Shell enter Zone", "Ball enter Zone"}));
  s.log.clear();
  s.zone->setActive(false);
  s.run(0.1f);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Shell exit Zone", "Ball exit Zone"}));
}

TEST(Trigger, DestroyingEitherSideCallsNothingOnTheDestroyed) {
  TriggerScene s(2, false);
  s.run(0.1f);
  s.log.clear();
  s.e().destroy(*s.ball);
  s.run(0.1f);
  EXPECT_TRUE(s.log.empty()) << s.log.front();
  // The zone still works for a newcomer, and its own destruction is quiet too.
  Object& other = s.e().createObject("Other");
  other.transform().setPosition({1, 2, 0});
  other.addComponent<Rigidbody>().setUseGravity(false);
  other.addComponent<SphereCollider>();
  s.listen(other);
  s.run(0.1f);
  EXPECT_EQ(s.log, (std::vector<std::string>{"Zone enter Other", "Other enter Zone"}));
  s.log.clear();
  s.e().destroy(*s.zone);
  s.run(0.1f);
  EXPECT_TRUE(s.log.empty()) << s.log.front();
}

TEST(Trigger, APickUpHiddenOnEntryIsCountedOnce) {
  TriggerScene s(2, false);
  s.ball->getComponent<TriggerLog>()->hideOnEnter = true;
  s.run(0.2f);
  // The zone heard first, then the ball's collider; the ball's body hid the
  // zone; the overlap ends for the ball once, after the next step.
  const std::vector<std::string> expected = {"Zone enter Shell", "Shell enter Zone", "Ball enter Zone",
                                             "Shell exit Zone", "Ball exit Zone"};
  EXPECT_EQ(s.log, expected);
}

}  // namespace
}  // namespace skidpad::test
