// respawn: a death volume puts the car back on the respawn pose at rest (the
// Bullet body follows), checkpoints move that pose to their own transform and
// are used up, other tags are ignored, and the goal plays "WIN00" and loads
// build index 1, then 0, two seconds of game time later.
#include "level/respawn.h"

#include "core/animation/animator.h"
#include "core/physics/box_collider.h"
#include "core/physics/rigidbody.h"
#include "core/scene/scene_manager.h"
#include "level_fixture.h"
#include "platform/physics/physics_module.h"

namespace skidpad::test {
namespace {

constexpr float kStep = 0.02f;

// Notes the car's pose and motion right after respawn handled a trigger entry.
struct EntryRecorder : Component {
  // Holds copies rather than references, because a checkpoint is destroyed after its entry and the
  // car moves on in the following frames.
  struct Entry {
    std::string tag;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angularVelocity;
  };
  std::vector<Entry> entries;
  // Needs a Rigidbody on the same object, since the pointer is used without a check.
  void onTriggerEnter(Collider& other) override {
    auto* body = object().getComponent<Rigidbody>();
    entries.push_back({other.object().tag(), transform().position(), transform().rotation(), body->velocity(),
                       body->angularVelocity()});
  }
  // Returns null if the tag was never entered. The pointer leads into the vector, so a later entry
  // can invalidate it; read the values before running more frames.
  const Entry* first(const std::string& tag) const {
    for (auto& e : entries)
      if (e.tag == tag) return &e;
    return nullptr;
  }
};

void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
  EXPECT_LT(distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

// A quaternion and its negative describe the same rotation, hence the absolute value of the dot
// product. For unit quaternions, 0.9999 allows a difference of about 1.6 degrees.
void expectSameRotation(Quat a, Quat b, const char* what) {
  EXPECT_GT(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 0.9999f) << what;
}

struct FallingCar : ::testing::Test {
  TestEngine e;
  Object* car = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  EntryRecorder* recorder = nullptr;
  const Vec3 start{0, 10, 0};
  const Quat startRotation = Quat::euler(0, 30, 0);

  void SetUp() override {
    installPhysics(*e);
    registerPhysicsTypes(e->types());
    registerLevelTypes(e->types());
    installAnimation(*e);
    car = &e->createObject("Car");
    // The pose is set before respawn is added and before the first frame, so this is the pose that
    // a death without a checkpoint returns to.
    car->transform().setPositionAndRotation(start, startRotation);
    body = &car->addComponent<Rigidbody>();
    car->addComponent<BoxCollider>();
    animator = &car->addComponent<Animator>();
    animator->states = {{"LOSE00", 1, false}, {"WIN00", 1, false}};
    car->addComponent<respawn>();
    // Added after respawn so that its handler sees the result of respawn's handling of the same
    // entry. In the reverse order it would note the falling car.
    recorder = &car->addComponent<EntryRecorder>();
  }

  Object& volume(const std::string& name, const std::string& tag, Vec3 at, Quat rotation, Vec3 size) {
    Object& v = e->createObject(name);
    v.setTag(tag);
    v.transform().setPositionAndRotation(at, rotation);
    auto& box = v.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return v;
  }

  // Runs physics frames until the car has entered a volume tagged `tag`.
  const EntryRecorder::Entry* runUntil(const std::string& tag, float seconds = 4) {
    for (int i = 0; i < static_cast<int>(seconds / kStep) && !recorder->first(tag); ++i) e->runFrame(kStep);
    return recorder->first(tag);
  }
};

TEST_F(FallingCar, DeathWithoutCheckpointReturnsToTheStartPoseAtRest) {
  // At the speeds given below, the car drifts at most 8 units in x and 4 in z within the 4 s
  // limit, well inside the half width of 20, so it can't miss the volume.
  volume("Death", "death", {0, 0, 0}, Quat::identity(), {40, 1, 40});
  e->runFrame(kStep);
  // Sideways motion and spin are added so that the zeros expected later must come from a reset and
  // not from values that were zero all along.
  body->setVelocity({2, 0, 1});
  body->setAngularVelocity({0, 3, 1});
  const auto* death = runUntil("death");
  ASSERT_NE(death, nullptr) << "the car never reached the death volume";
  expectNear(death->position, start, 1e-4f, "position");
  expectSameRotation(death->rotation, startRotation, "rotation");
  EXPECT_EQ(death->velocity, Vec3(0, 0, 0));
  EXPECT_EQ(death->angularVelocity, Vec3(0, 0, 0));
  EXPECT_EQ(animator->currentState(), "LOSE00");

  // The simulated body was moved too: the next step starts from the start pose.
  e->runFrame(kStep);
  // From rest, one 0.02 s step under a gravity near 9.81 adds about 0.2 to the speed and moves the
  // car about 0.004, so the limits here and below leave room for ordinary free fall.
  expectNear(car->transform().position(), start, 0.02f, "one step after the respawn");
  expectSameRotation(car->transform().rotation(), startRotation, "rotation one step after the respawn");
  EXPECT_LT(body->velocity().magnitude(), 0.5f);
}

TEST_F(FallingCar, CheckpointThenDeathRespawnsAtTheCheckpointsOwnPose) {
  // Off the car's falling line at x = 0 and z = 0, and turned differently from the car. The later
  // checks can thus tell the checkpoint's own pose from the one the car had on entering.
  const Vec3 checkpointAt{3, 5, -2};
  const Quat checkpointRotation = Quat::euler(0, 90, 0);
  volume("Checkpoint", "checkpoint", checkpointAt, checkpointRotation, {40, 0.5f, 40});
  volume("Death", "death", {0, 0, 0}, Quat::identity(), {40, 1, 40});
  ASSERT_NE(runUntil("checkpoint"), nullptr);
  // The checkpoint is looked up after a further frame, which gives its removal time to take
  // effect.
  e->runFrame(kStep);
  EXPECT_EQ(e->find("Checkpoint"), nullptr) << "a checkpoint is taken once";

  const auto* death = runUntil("death");
  ASSERT_NE(death, nullptr);
  expectNear(death->position, checkpointAt, 1e-4f, "position");
  expectSameRotation(death->rotation, checkpointRotation, "rotation");
  EXPECT_EQ(death->velocity, Vec3(0, 0, 0));
  EXPECT_EQ(death->angularVelocity, Vec3(0, 0, 0));
  e->runFrame(kStep);
  expectNear(car->transform().position(), checkpointAt, 0.02f, "one step after the respawn");
}

TEST_F(FallingCar, OtherTagsAreIgnored) {
  // Without gravity the car stays where it is put, so a changed position can come only from the
  // handling of the entry.
  body->setUseGravity(false);
  e->runFrame(kStep);
  // Several of these differ from a handled tag just by a capital letter or a trailing space, so
  // the comparison must be exact.
  for (const char* tag : {"Player", "Pick Up", "Death", "Checkpoint", "goal ", "Untagged"}) {
    Object& v = volume(std::string("V ") + tag, tag, {50, 0, 0}, Quat::euler(0, 45, 0), {1, 1, 1});
    e->runFrame(kStep);
    // Neither the start pose nor the volume's, so both a respawn and a jump to the volume would
    // show. The volume lies far off at x = 50, and the entry is reported by hand.
    car->transform().setPosition({7, 7, 7});
    e->notifyTrigger(*car, *v.getComponent<BoxCollider>(), true);
    e->runFrame(kStep);
    EXPECT_NE(e->find(std::string("V ") + tag), nullptr) << tag;
    expectNear(car->transform().position(), {7, 7, 7}, 1e-3f, tag);
    EXPECT_EQ(animator->currentState(), "") << tag;
    EXPECT_EQ(e->scenes().hasPending(), false) << tag;
  }
  // The respawn pose is still the start pose.
  e->notifyTrigger(*car, *volume("Death", "death", {50, 0, 0}, Quat::identity(), {1, 1, 1}).getComponent<BoxCollider>(),
                   true);
  expectNear(car->transform().position(), start, 1e-4f, "respawn pose");
}

// Every scene built from this holds its own car and goal, so the goal can be reached again after
// each load. The car has no Rigidbody, and the entries are reported by hand.
std::string goalLevel() {
  return R"({"name": "Car", "components": [
      {"type": "Animator", "states": [{"name": "WIN00", "length": 1}, {"name": "LOSE00", "length": 1}]},
      {"type": "respawn"}]},
    {"name": "Goal", "tag": "goal", "components": [{"type": "BoxCollider", "isTrigger": true}]})";
}

struct GoalScenes : ::testing::Test {
  // The order gives the build indices: "Zero" is 0, "One" is 1 and "Level" is 2.
  LevelScenes s{{{"Zero", goalLevel()}, {"One", goalLevel()}, {"Level", goalLevel()}}};
  void SetUp() override {
    registerPhysicsTypes(s.e().types());
    s.e().shared<respawn::Shared>().levelMenuMo = 0;
  }
  void reachGoal() {
    Object& car = s.find("Car");
    // The pointer is used for both notifications, so the goal's removal must not take effect
    // before the next frame.
    auto* goal = s.find("Goal").getComponent<Collider>();
    // Two colliders of the car entering the same goal in one step.
    s.e().notifyTrigger(car, *goal, true);
    s.e().notifyTrigger(car, *goal, true);
  }
  std::string scene() { return s.e().scenes().activeScene()->name(); }
};

TEST_F(GoalScenes, GoalPlaysWinAndLoadsIndexOneThenZeroTwoSecondsLater) {
  s.load("Level");
  s.run(1, 0.25f);
  // Taken after the first load, so the later comparison counts just the scene changes that the
  // goal causes.
  const int entered = s.scenesEntered;
  reachGoal();
  EXPECT_EQ(s.find("Car").getComponent<Animator>()->currentState(), "WIN00");
  s.run(1, 0.25f);
  EXPECT_EQ(s.e().find("Goal"), nullptr) << "the goal volume is used up";
  // With the frame above this makes 7 frames of 0.25 s, or 1.75 s. The counter is still 0 here: it
  // changes together with the load, not when the goal is entered.
  s.run(6, 0.25f);
  EXPECT_EQ(scene(), "Level") << "1.75 s after the goal";
  EXPECT_EQ(s.e().shared<respawn::Shared>().levelMenuMo, 0);
  s.run(1, 0.25f);
  EXPECT_EQ(scene(), "One");
  EXPECT_EQ(s.e().shared<respawn::Shared>().levelMenuMo, 1);
  EXPECT_EQ(s.scenesEntered, entered + 1) << "the goal fires once";

  s.run(1, 0.25f);
  // Reached in "One" with the counter at 1, this goal leads back to index 0. The next one, reached
  // in "Zero" with the counter at 0, leads to index 1 again.
  reachGoal();
  s.run(8, 0.25f);
  EXPECT_EQ(scene(), "Zero");
  EXPECT_EQ(s.e().shared<respawn::Shared>().levelMenuMo, 0);

  s.run(1, 0.25f);
  reachGoal();
  s.run(8, 0.25f);
  EXPECT_EQ(scene(), "One") << "the counter alternates whatever level the goal is in";
}

TEST_F(GoalScenes, PendingGoalDiesWithItsCar) {
  s.load("Level");
  s.run(1, 0.25f);
  reachGoal();
  s.run(1, 0.25f);
  s.e().destroy(s.find("Car"));
  // Three seconds, longer than the goal's wait of 2 s. Both the scene and the counter must stay as
  // they were, since the waiting step belongs to the destroyed car.
  s.run(12, 0.25f);
  EXPECT_EQ(scene(), "Level");
  EXPECT_EQ(s.e().shared<respawn::Shared>().levelMenuMo, 0);
}

}  // namespace
}  // namespace skidpad::test
