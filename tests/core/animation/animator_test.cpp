// Animator: bool parameters, states played by name with time following the
// time scale, scene settings, and the IK pass that the engine runs after the
// components' IK hooks.
#include "core/animation/animator.h"

#include "arm_fixture.h"
#include "core/animation/animation_module.h"
#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Sets the right-hand goal and elbow hint of the animator on its object during the IK pass.
struct IkDriver : Component {
  Vec3 goal;
  float weight = 1;
  Quat rotation;
  float rotationWeight = 0;
  Vec3 hint;
  float hintWeight = 0;

  // Sends every goal and weight again on each pass, because the animator drops them after one
  // frame. With the default rotationWeight of 0 only the position goal and the elbow hint act.
  void onIkPass(int) override {
    auto* a = object().getComponent<Animator>();
    a->setIkPosition(AvatarGoal::RightHand, goal);
    a->setIkPositionWeight(AvatarGoal::RightHand, weight);
    a->setIkRotation(AvatarGoal::RightHand, rotation);
    a->setIkRotationWeight(AvatarGoal::RightHand, rotationWeight);
    a->setIkHintPosition(AvatarHint::RightElbow, hint);
    a->setIkHintPositionWeight(AvatarHint::RightElbow, hintWeight);
  }
};

struct AnimatedArm {
  TestEngine e;
  // Must stay below e: members are initialized in declaration order, and this initializer builds
  // the arm inside that engine.
  Arm arm = Arm::build(*e);
  Animator* animator = nullptr;
  IkDriver* driver = nullptr;

  AnimatedArm() {
    installAnimation(*e);
    Object& model = arm.body.object();
    animator = &model.addComponent<Animator>();
    animator->rightUpperArm = &arm.upper;
    animator->rightForearm = &arm.fore;
    animator->rightHand = &arm.hand;
    animator->states = {{"WIN00", 2.0f, false}, {"Idle", 2.0f, true}};
    driver = &model.addComponent<IkDriver>();
    // The offset is about 0.37 m long, between the 0.05 m and 0.55 m that bones of 0.3 m and 0.25
    // m can reach, so the hand can meet the goal without clamping. Goal and hint are worked out
    // once in world space, so the body must not move afterwards.
    driver->goal = arm.fromShoulder({0.3f, 0.2f, 0.1f});
    driver->hint = arm.fromShoulder({0.2f, -1, 0});
    driver->hintWeight = 1;
  }
  void run(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) e->runFrame(dt);
  }
};

TEST(IkPass, HandHoldsAFixedGoalWithoutDrift) {
  // At half weight a solve that started from last frame's pose would creep on to the goal.
  AnimatedArm a;
  a.driver->weight = 0.5f;
  const Vec3 rest = a.arm.hand.position();
  a.run(1);
  // The weight applies to the hand's position, so half weight puts the hand midway on the straight
  // line from rest to goal.
  EXPECT_LT(distance(a.arm.hand.position(), lerp(rest, a.driver->goal, 0.5f)), 1e-3f);
  const Vec3 hand = a.arm.hand.position();
  const Quat upper = a.arm.upper.localRotation(), fore = a.arm.fore.localRotation();
  // Solving from the previous pose would take the hand half of the remaining way each frame, 0.5,
  // then 0.75, then 0.875. After 99 more frames it would sit on the goal instead of staying put.
  a.run(99);
  EXPECT_LT(distance(a.arm.hand.position(), hand), 1e-6f);
  EXPECT_LT(angleBetween(a.arm.upper.localRotation(), upper), 1e-3f);
  EXPECT_LT(angleBetween(a.arm.fore.localRotation(), fore), 1e-3f);
}

TEST(IkPass, GoalsLastOneFrameAndTheRestPoseComesBack) {
  AnimatedArm a;
  const Quat upperRest = a.arm.upper.localRotation(), foreRest = a.arm.fore.localRotation();
  a.run(1);
  EXPECT_FLOAT_EQ(a.animator->ikPositionWeight(AvatarGoal::RightHand), 1);
  EXPECT_NE(a.arm.upper.localRotation(), upperRest);
  // With the driver off nobody sends goals, so the next frame must both clear the weights and undo
  // the turn that the last solve left in the bones.
  a.driver->setEnabled(false);
  a.run(1);
  EXPECT_FLOAT_EQ(a.animator->ikPositionWeight(AvatarGoal::RightHand), 0);
  EXPECT_FLOAT_EQ(a.animator->ikHintPositionWeight(AvatarHint::RightElbow), 0);
  EXPECT_EQ(a.arm.upper.localRotation(), upperRest);
  EXPECT_EQ(a.arm.fore.localRotation(), foreRest);
}

TEST(IkPass, HandRotationBlendsToTheGoalRotationByItsWeight) {
  for (float w : {0.0f, 0.5f, 1.0f}) {
    AnimatedArm a;
    // A position weight of 0 keeps the arm still, so the change in the hand's world rotation comes
    // from the rotation goal alone.
    a.driver->weight = 0;
    a.driver->rotation = Quat::euler(0, 90, 40);
    a.driver->rotationWeight = w;
    const Quat rest = a.arm.hand.rotation();
    a.run(1);
    const float full = angleBetween(rest, a.driver->rotation);
    // The angle still left to the goal shrinks in proportion to the weight: all of it at 0, half
    // at 0.5 and none at 1.
    EXPECT_NEAR(angleBetween(a.arm.hand.rotation(), a.driver->rotation), (1 - w) * full, 0.05f) << "weight " << w;
  }
}

TEST(IkPass, DisabledAnimatorNeitherSolvesNorAdvances) {
  AnimatedArm a;
  a.animator->play("WIN00");
  a.animator->setEnabled(false);
  const Quat upperRest = a.arm.upper.localRotation();
  // One second passes here, which would be half of the 2 s state if the animator were running.
  a.run(10, 0.1f);
  EXPECT_EQ(a.arm.upper.localRotation(), upperRest);
  EXPECT_FLOAT_EQ(a.animator->normalizedTime(), 0);
  a.animator->setEnabled(true);
  a.run(1, 0.1f);
  EXPECT_LT(distance(a.arm.hand.position(), a.driver->goal), 1e-3f);
  // One frame of 0.1 s in a 2 s state gives 0.05, so the second spent disabled is not caught up.
  EXPECT_NEAR(a.animator->normalizedTime(), 0.05f, 1e-5f);
}

TEST(IkPass, ModuleInstalledLaterPicksUpEnabledAnimators) {
  TestEngine e;
  Arm arm = Arm::build(*e);
  auto& animator = arm.body.object().addComponent<Animator>();
  animator.states = {{"WIN00", 1.0f, false}};
  animator.play("WIN00");
  // The animator is already enabled and playing before the module exists, so installing has to
  // find it rather than wait for it to be enabled.
  installAnimation(*e);
  // Installing twice must not advance animators twice, or the time below would be 0.2 instead of
  // 0.1.
  installAnimation(*e);
  e->runFrame(0.1f);
  EXPECT_NEAR(animator.normalizedTime(), 0.1f, 1e-5f);
}

TEST(AnimatorParameters, BoolsByName) {
  TestEngine e;
  auto& a = e->createObject("Driver").addComponent<Animator>();
  a.parameters = {{"leftOpen", true}};
  EXPECT_TRUE(a.getBool("leftOpen"));
  // A parameter that was never declared reads as false, and setBool below can still set it.
  EXPECT_FALSE(a.getBool("rightOpen"));
  a.setBool("rightOpen", true);
  a.setBool("leftOpen", false);
  EXPECT_TRUE(a.getBool("rightOpen"));
  EXPECT_FALSE(a.getBool("leftOpen"));
}

TEST(AnimatorStates, StateTimeFollowsTheTimeScale) {
  struct Case {
    bool loop;
    float timeScale;
    int frames;  // of 0.1 s
    float normalized;
  };
  // Ten frames of 0.1 s are 1 s of a 2 s state, so 0.5 at full scale and 0.25 at half scale.
  // Thirty frames are 3 s: a plain state holds at 1, while a looping one counts on to 1.5, the
  // whole part being completed rounds.
  const Case cases[] = {{false, 1, 10, 0.5f}, {false, 0, 10, 0}, {false, 0.5f, 10, 0.25f},
                        {false, 1, 30, 1}, {true, 1, 30, 1.5f}};
  for (const Case& c : cases) {
    AnimatedArm a;
    a.animator->states = {{"WIN00", 2.0f, c.loop}};
    a.animator->play("WIN00");
    a.e->clock().timeScale = c.timeScale;
    a.run(c.frames, 0.1f);
    EXPECT_EQ(a.animator->currentState(), "WIN00");
    EXPECT_NEAR(a.animator->normalizedTime(), c.normalized, 1e-4f)
        << "loop " << c.loop << " scale " << c.timeScale << " frames " << c.frames;
  }
}

TEST(AnimatorStates, PlayStartsFromTheBeginningAndUnknownStatesChangeNothing) {
  AnimatedArm a;
  a.animator->play("WIN00");
  a.run(5, 0.1f);
  // Playing the state that is already current starts it over from 0 instead of leaving it to run
  // on.
  a.animator->play("WIN00");
  EXPECT_FLOAT_EQ(a.animator->normalizedTime(), 0);
  a.run(5, 0.1f);
  Log::clear();
  a.animator->play("LOSE00");
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
  EXPECT_NE(Log::lines().back().text.find("no state named \"LOSE00\""), std::string::npos);
  EXPECT_EQ(a.animator->currentState(), "WIN00");
  // Five frames of 0.1 s since the restart make 0.5 s of 2 s. The failed play has neither switched
  // the state nor rewound it.
  EXPECT_NEAR(a.animator->normalizedTime(), 0.25f, 1e-5f);
}

// Both scenes are listed for both tests; each test writes its settings to one of the files and a
// bare {} to the other, which it does not load.
const char* kBuild = R"({"scenes": [{"name": "Car", "file": "scenes/car.json"}, {"name": "Bad", "file": "scenes/bad.json"}]})";

// Pastes the given text into the Animator entry of a Car object with a Shoulder, Elbow and Wrist
// chain below it. The text must be one or more JSON members without outer braces or a trailing
// comma, since it follows the "type" member directly.
std::string carWithAnimator(const std::string& animatorFields) {
  return R"({"objects": [{"name": "Car", "children": [{"name": "Shoulder", "children": [{"name": "Elbow",
    "position": [0.3, 0, 0], "children": [{"name": "Wrist", "position": [0.25, 0, 0]}]}]}],
    "components": [{"type": "Animator", )" +
         animatorFields + "}]}]}";
}

TEST(AnimatorScene, SettingsFromASceneFile) {
  auto dir = writeTree({{"build.json", kBuild},
                        {"scenes/car.json", carWithAnimator(R"("states": [{"name": "WIN00", "length": 2.0},
                          {"name": "LOSE00", "length": 0.5, "loop": true}], "parameters": {"rightOpen": true},
                          "rightUpperArm": "Car/Shoulder", "rightForearm": "Car/Shoulder/Elbow",
                          "rightHand": "Car/Shoulder/Elbow/Wrist")")},
                        {"scenes/bad.json", "{}"}});
  TestEngine e(dir);
  registerAnimationTypes(e->types());
  installAnimation(*e);
  e->scenes().loadBuildList();
  ASSERT_TRUE(e->scenes().loadNow("Car")) << (Log::lines().empty() ? "" : Log::lines().back().text);
  auto* a = e->find("Car")->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->states.size(), 2u);
  EXPECT_TRUE(a->states[1].loop);
  EXPECT_FLOAT_EQ(a->states[1].length, 0.5f);
  EXPECT_TRUE(a->getBool("rightOpen"));
  // The scene gives the bone as a path from the root object, and it must resolve to the transform
  // of that very object in the loaded scene.
  EXPECT_EQ(a->rightHand.get(), &e->find("Car/Shoulder/Elbow/Wrist")->transform());
  a->play("LOSE00");
  e->runFrame(0.2f);
  // 0.2 s of the 0.5 s length is 0.4, which shows that the length from the file is the one used
  // for timing.
  EXPECT_NEAR(a->normalizedTime(), 0.4f, 1e-5f);
}

TEST(AnimatorScene, BrokenSettingsAreRejectedWithTheReason) {
  struct Case {
    std::string fields;
    std::string message;
  };
  // Each entry pairs one faulty setting with a part of the message it must give. The key "lenght"
  // has to stay misspelt, because that case checks that unknown keys are refused rather than
  // ignored.
  const Case cases[] = {
      {R"("states": [{"name": "WIN00", "length": -1}])", "\"length\" must be a number of seconds more than 0"},
      {R"("states": [{"length": 2}])", "a state needs a \"name\""},
      {R"("states": [{"name": "WIN00", "lenght": 2}])", "unknown key \"lenght\" in a state"},
      {R"("states": {"name": "WIN00"})", "expected an array"},
      {R"("parameters": {"rightOpen": 1})", "parameter \"rightOpen\": expected true or false"},
  };
  for (const Case& c : cases) {
    auto dir = writeTree({{"build.json", kBuild}, {"scenes/car.json", "{}"}, {"scenes/bad.json", carWithAnimator(c.fields)}});
    TestEngine e(dir);
    // Registering the types is enough to read the settings, so these cases run without installing
    // the animation module.
    registerAnimationTypes(e->types());
    e->scenes().loadBuildList();
    // Cleared after the build list is read, so that the last line checked below comes from loading
    // the scene.
    Log::clear();
    EXPECT_FALSE(e->scenes().loadNow("Bad")) << c.fields;
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find(c.message), std::string::npos) << Log::lines().back().text;
  }
}

}  // namespace
}  // namespace skidpad::test
