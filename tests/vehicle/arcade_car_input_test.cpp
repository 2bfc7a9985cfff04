// The arcade car's input family: each member's win count, win text and scene,
// pick-ups of other tags, and the axes handed to the arcade car.
#include "vehicle/arcade_car_input.h"

#include "core/physics/box_collider.h"
#include "core/physics/rigidbody.h"
#include "core/physics/wheel_collider.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_text.h"
#include "packages/arcade_car/arcade_car.h"
#include "packages/arcade_car/arcade_car_types.h"
#include "support/probe.h"
#include "vehicle/vehicle_types.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Plays out a whole level for each registered arcade car input. A test builds a level around one
// member, found by its registered name, and calls its trigger handler directly instead of moving
// bodies through physics. Texts are checked right after a touch, while the scene change and the
// axes need a frame to run. The scenes listed here share one empty file, so a test tells them
// apart by name alone.
const char* kBuild = R"({"scenes": [{"name": "Level", "file": "scenes/empty.json"},
  {"name": "levelMenuMo", "file": "scenes/empty.json"}, {"name": "Win", "file": "scenes/empty.json"},
  {"name": "C2MOt", "file": "scenes/empty.json"}, {"name": "C4MO", "file": "scenes/empty.json"}]})";

// The expected behaviour of one registered input: how many pick-ups win, the text shown then and
// the scene loaded next. The name lacks the namespace, which the level adds before the lookup.
struct Member {
  const char* name;
  int winCount;
  const char* winText;
  const char* scene;
};

// The family as the game's levels know it.
const Member kMembers[] = {
    {"CarUserControl", 127, "Congrats. You Win!", "Win"},
    {"CarUserControl11", 32, "--You Win--", "levelMenuMo"},
    {"CarUserControl13", 2, "--You Win--", "levelMenuMo"},
    {"CarUserControl14", 2, "--You Win--", "levelMenuMo"},
    {"CarUserControl666Mo", 20, "Loading... (Please Wait)", "C2MOt"},
    {"CarUserControl9", 28, "--You Win--", "levelMenuMo"},
    {"CarUserControlC2MOt", 4, "--You Win--", "levelMenuMo"},
    {"CarUserControlC3", 35, "Loading... (Please Wait)", "C4MO"},
    {"drive", 20, "Loading... (Please Wait)", "C2MOt"},
    {"drive_2", 20, "Loading... (Please Wait)", "C2MOt"},
};

// One loaded level with a car, its input and the two texts. The pointers refer to objects the
// engine owns, so they are usable only while the engine lives and the level's scene is loaded.
struct ArcadeLevel {
  TestEngine e{writeTree({{"build.json", kBuild}, {"scenes/empty.json", R"({"objects": []})"}})};
  Object* car = nullptr;
  ArcadeCar* arcade = nullptr;
  Vehicles::Car::ArcadeCarInput* input = nullptr;
  UiText* countText = nullptr;
  UiText* winText = nullptr;

  // The type lists must be registered before the member is looked up, and the scene loaded before
  // the objects are created in it. The references are filled in before the single frame at the
  // end, in which the input sets up its texts.
  explicit ArcadeLevel(const std::string& member) {
    registerVehicleTypes(e->types());
    registerArcadeCarTypes(e->types());
    e->scenes().loadBuildList();
    EXPECT_TRUE(e->scenes().loadNow("Level"));
    countText = &e->createObject("Count").addComponent<UiText>();
    winText = &e->createObject("WinText").addComponent<UiText>();
    // A text that differs from the expected empty one, so the later check proves that the input
    // cleared it.
    winText->text = "from the scene";
    car = &e->createObject("Car");
    car->addComponent<Rigidbody>().setUseGravity(false);
    arcade = &car->addComponent<ArcadeCar>();
    for (int k = 0; k < 4; ++k)
      arcade->wheels.emplace_back(&e->createObject("Wheel", &car->transform()).addComponent<WheelCollider>());
    const TypeInfo* type = e->types().find("Vehicles.Car." + member);
    EXPECT_NE(type, nullptr) << member;
    // The component is created through its type entry, because the member is known only by name at
    // run time. The cast holds as long as the named type derives from the shared input class.
    input = static_cast<Vehicles::Car::ArcadeCarInput*>(&car->attach(type->create(), type->hooks, type));
    input->countText = countText;
    input->winText = winText;
    e->runFrame(0.02f);
  }
  // Reports a new tagged object to the input as if the car had driven into it. The object is
  // returned so that a test can see whether it was switched off or report it again.
  Object& touch(const char* tag) {
    Object& o = e->createObject("PickUp");
    o.setTag(tag);
    input->onTriggerEnter(o.addComponent<BoxCollider>());
    return o;
  }
};

TEST(ArcadeCarInput, EachMemberWinsAtItsCountWithItsTextAndScene) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    ArcadeLevel level(m.name);
    EXPECT_EQ(level.countText->text, "Count; 0");
    EXPECT_EQ(level.winText->text, "");
    EXPECT_TRUE(level.touch("Player").activeSelf()) << "other tags do not count";
    EXPECT_TRUE(level.touch("checkpoint").activeSelf());
    // Stops one short of the win: for a count of 127 it makes 126 pick-ups, reports each one twice
    // and expects "Count; 126" with no scene change waiting.
    for (int k = 1; k < m.winCount; ++k) {
      Object& p = level.touch("Pick Up");
      level.input->onTriggerEnter(*p.getComponent<BoxCollider>());  // reported twice: counted once
    }
    EXPECT_EQ(level.countText->text, "Count; " + std::to_string(m.winCount - 1));
    EXPECT_FALSE(level.e->scenes().hasPending());
    EXPECT_EQ(level.winText->text, "");
    level.touch("Pick Up");
    EXPECT_EQ(level.countText->text, "Count; " + std::to_string(m.winCount));
    EXPECT_EQ(level.winText->text, m.winText);
    // The winning touch only requests the scene; the change happens in the next frame. The win
    // text is therefore checked before this call, while the old level is still there.
    level.e->runFrame(0.02f);
    EXPECT_EQ(level.e->scenes().activeScene()->name(), m.scene);
  }
}

TEST(ArcadeCarInput, HandsTheVerticalAxisToTheCarAsThrottleAndFootBrake) {
  ArcadeLevel level("CarUserControl13");
  EXPECT_EQ(level.arcade->accelInput(), 0) << "no input gives (0, 0, 0, 0)";
  EXPECT_EQ(level.arcade->brakeInput(), 0);
  EXPECT_EQ(level.arcade->currentSteerAngle(), 0);
  // A vertical axis of -0.5 has to arrive as throttle 0 and foot brake 0.5, and a full horizontal
  // axis as the largest steering angle.
  level.e->input().setVirtualAxis("Vertical", -0.5f);
  level.e->input().setVirtualAxis("Horizontal", 1);
  level.e->runFrame(0.02f);
  EXPECT_FLOAT_EQ(level.arcade->accelInput(), 0) << "a negative value is no throttle";
  EXPECT_FLOAT_EQ(level.arcade->brakeInput(), 0.5f);
  EXPECT_FLOAT_EQ(level.arcade->currentSteerAngle(), level.arcade->maximumSteerAngle);
  level.e->input().setVirtualAxis("Vertical", 0.75f);
  level.e->runFrame(0.02f);
  EXPECT_FLOAT_EQ(level.arcade->accelInput(), 0.75f);
  EXPECT_FLOAT_EQ(level.arcade->brakeInput(), 0);
}

TEST(ArcadeCarInput, TheFamilysDriveIsKeptApartFromTheMoverByItsNamespace) {
  TestEngine e;
  registerVehicleTypes(e->types());
  ASSERT_NE(e->types().find("drive"), nullptr);
  ASSERT_NE(e->types().find("Vehicles.Car.drive"), nullptr);
  // Two types end in the same short name. The presence of the countText field shows which of them
  // a lookup returned.
  EXPECT_EQ(e->types().find("drive")->field("countText"), nullptr);
  EXPECT_NE(e->types().find("Vehicles.Car.drive")->field("countText"), nullptr);
  EXPECT_EQ(e->types().find("CarUserControl"), nullptr) << "members are named with their namespace";
}

}  // namespace
}  // namespace skidpad::test
