// Skid marks and suspension bumps: joined sections while a wheel slides, a new
// mark after a gap, sections that vanish 5 s later (and wait while paused),
// the bump strength, the tyre smoke, the spin-up skid of a driven rear wheel,
// and a car that is not controlled leaving everything as it was.
#include "vehicle/skid_marks.h"

#include "core/log.h"
#include "core/physics/box_collider.h"
#include "core/render/render_types.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "core/scene/scene_manager.h"
#include "effects/destroy_after.h"
#include "platform/physics/physics_module.h"
#include "support/probe.h"
#include "vehicle/skid_marks_types.h"
#include "vehicle/vehicle_types.h"
#include "vehicle/wheel_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skidpad::test {
namespace {

// An eighth of a second is exact in binary, so summed frame times carry no rounding error and 40
// frames are exactly 5 s. The lifetime test counts on hitting that limit to the frame.
constexpr float kStep = 0.125f;

// Tolerance for corners that are computed through a rotation; corners that one section takes over
// from another are compared exactly instead.
bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-4f; }

// A field of a registered component as run reports show it (working state too).
nlohmann::json fieldOf(const Component& c, std::string_view name) {
  // An unregistered component or a misspelt field throws with the field's name, so the test fails
  // with a readable message instead of following a null pointer.
  const FieldInfo* f = c.type() ? c.type()->field(name) : nullptr;
  if (!f) throw std::runtime_error("no field " + std::string(name));
  return f->read(c);
}

// One wheel under a car that only supplies its `controlled` flag, with a
// smoke emitter, standing on a ground collider whose contact the test sets;
// a skidMarks9 under a car9 unless other registered types are named.
struct WheelFixture {
  TestEngine e;
  WheelCar* car = nullptr;
  WheelCollider* wheel = nullptr;
  SkidMarks* marks = nullptr;
  ParticleSystem* smoke = nullptr;
  BoxCollider* ground = nullptr;
  std::shared_ptr<Material> material = std::make_shared<Material>();

  // Builds the ground, the car, the wheel with its marks, and the smoke below the wheel. The type
  // names choose which pair of twins is created; they must match, since skidMarks9 works with car9
  // and skidMarks with car.
  explicit WheelFixture(bool rear = false, Vec3 wheelEuler = {}, const char* marksType = "skidMarks9",
                        const char* carType = "car9") {
    // Both registrations come before the addRegistered calls, which create the car and the marks
    // by type name.
    registerVehicleTypes(e->types());
    registerSkidMarkTypes(e->types());
    ground = &e->createObject("Ground").addComponent<BoxCollider>();
    Object& body = e->createObject("Car");
    car = &body.addRegistered<WheelCar>(carType);
    car->setEnabled(false);
    Object& w = e->createObject("Wheel", &body.transform());
    // The mounting angle is set on the wheel itself, since the mark's edges are laid out along the
    // wheel's own axes.
    w.transform().setLocalEulerAngles(wheelEuler);
    wheel = &w.addComponent<WheelCollider>();
    marks = &w.addRegistered<SkidMarks>(marksType);
    marks->car1 = Ref<WheelCar>(car);
    marks->rear = rear;
    marks->skidMaterial = material;
    Object& s = e->createObject("Smoke", &w.transform());
    smoke = &s.addComponent<ParticleSystem>();
    marks->skidSmoke = Ref<Object>(&s);
  }

  // The ground contact of the coming frames.
  void touch(Vec3 point, float sidewaysSlip, float force = 5000) {
    // Written straight into the wheel's simulation state, because no physics step fills it in
    // here. The contact then stays the same for every following frame until touch() or lift()
    // changes it.
    auto& sim = wheel->simulation();
    sim.grounded = true;
    sim.hit.point = point;
    sim.hit.force = force;
    sim.hit.sidewaysSlip = sidewaysSlip;
    sim.hit.collider = Ref<Collider>(ground);
  }
  // Clears the ground flag alone; the values of the last hit stay in the simulation state.
  void lift() { wheel->simulation().grounded = false; }
  // The simulation holds radians per second: 150 rpm is 150 × 6.2832 / 60, about 15.71.
  void setRpm(float rpm) { wheel->simulation().spinRate = rpm * 6.2831853f / 60.0f; }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) e->runFrame(kStep);
  }
  // The live "Mark" objects, oldest first.
  std::vector<Object*> sections() const {
    std::vector<Object*> out;
    // Relies on the scene listing its objects in creation order. Destroyed sections that are still
    // in the list are left out by alive().
    for (auto& o : e.engine->scenes().activeScene()->objects())
      if (o->alive() && o->name() == "Mark") out.push_back(o.get());
    return out;
  }
  int skidding() const { return fieldOf(*marks, "skidding").get<int>(); }
};

using Wheel9 = WheelFixture;

// Corner order: 0 right start, 1 left start, 2 left end, 3 right end. The result refers into the
// mark's mesh, so it must not be used after frames in which that mark may vanish.
const std::vector<Vec3>& quad(const Object* mark) { return mark->getComponent<MeshFilter>()->mesh()->vertices(); }

TEST(SkidMarks, ASlideLaysOneContinuousMark) {
  Wheel9 f;
  // Above the default skidAt of 5.5, so each frame with this slip lays a section.
  const float kSlip = 6;
  f.touch({0, 0, 0}, kSlip);
  f.frames();
  ASSERT_EQ(f.sections().size(), 1u);
  EXPECT_TRUE(f.marks->skid);
  EXPECT_EQ(f.skidding(), 1);
  const auto& first = quad(f.sections()[0]);
  ASSERT_EQ(first.size(), 4u);
  // The contact is at the origin and markWidth is 0.2, which is the offset to each side, so the
  // mark is 0.4 wide. The 0.01 lifts it off the ground.
  EXPECT_TRUE(near(first[0], {0.2f, 0.01f, 0}) && near(first[3], {0.2f, 0.01f, 0})) << "right edge";
  EXPECT_TRUE(near(first[1], {-0.2f, 0.01f, 0}) && near(first[2], {-0.2f, 0.01f, 0})) << "left edge, zero length";

  for (int i = 1; i <= 3; ++i) {
    // The slip changes sign from here on: its size decides, so a slide to the other side continues
    // the same mark.
    f.touch({0.05f * i, 0, 0.3f * i}, -kSlip);
    f.frames();
  }
  auto s = f.sections();
  ASSERT_EQ(s.size(), 4u);
  for (std::size_t i = 1; i < s.size(); ++i) {
    // Compared exactly, because a section takes over the end corners of the one before instead of
    // computing them again; any difference would show as a gap or overlap.
    EXPECT_EQ(quad(s[i])[0], quad(s[i - 1])[3]) << "section " << i << " starts at the previous right corner";
    EXPECT_EQ(quad(s[i])[1], quad(s[i - 1])[2]) << "section " << i << " starts at the previous left corner";
  }
  const auto& last = quad(s[3]);
  // The third contact is {0.15, 0, 0.9}: its left edge is at 0.15 - 0.2 = -0.05 and its right edge
  // at 0.35.
  EXPECT_TRUE(near(last[2], {-0.05f, 0.01f, 0.9f}));
  EXPECT_TRUE(near(last[3], {0.35f, 0.01f, 0.9f}));

  const Mesh& mesh = *s[3]->getComponent<MeshFilter>()->mesh();
  // With the corners running right start, left start, left end, this winding gives a normal that
  // points up, so the mark is seen from above.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  // The second texture coordinate runs from 0 at the start of a section to 1 at its end, the first
  // from 0 on the left to 1 on the right.
  EXPECT_EQ(mesh.uvs(), (std::vector<Vec2>{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
  ASSERT_EQ(mesh.normals().size(), 4u);
  EXPECT_TRUE(near(mesh.normals()[0], Vec3::up())) << "the quad faces up";
  const Object& mark = *s[3];
  // Without a parent and at the origin, the vertices are world positions, so the mark stays on the
  // ground as the car drives away.
  EXPECT_EQ(mark.transform().parent(), nullptr);
  EXPECT_EQ(mark.transform().position(), Vec3::zero());
  EXPECT_EQ(mark.getComponent<MeshRenderer>()->sharedMaterial(), f.material) << "shared, so the renderer batches";
  ASSERT_NE(mark.getComponent<destroyAfter>(), nullptr);
  EXPECT_FLOAT_EQ(mark.getComponent<destroyAfter>()->destroyTime, 5.0f);
}

TEST(SkidMarks, TheEdgesFollowTheWheelMounting) {
  struct Case {
    Vec3 euler;
    Vec3 left, right;  // offsets from the contact point
  };
  // Both the sideways offset and the lift turn with the wheel. A yaw of 90 degrees moves the right
  // edge from +x to -z; a roll of 90 degrees moves it to +y and turns the lift towards -x.
  for (Case c : {Case{{0, 0, 0}, {-0.2f, 0.01f, 0}, {0.2f, 0.01f, 0}},
                 Case{{0, 90, 0}, {0, 0.01f, 0.2f}, {0, 0.01f, -0.2f}},
                 Case{{0, 0, 90}, {-0.01f, -0.2f, 0}, {-0.01f, 0.2f, 0}}}) {
    Wheel9 f(false, c.euler);
    // A contact away from the origin shows that the offsets are added to the point.
    const Vec3 p{3, 1, -2};
    f.touch(p, 10);
    f.frames();
    ASSERT_EQ(f.sections().size(), 1u);
    const auto& q = quad(f.sections()[0]);
    EXPECT_TRUE(near(q[1], p + c.left)) << "yaw " << c.euler.y << " roll " << c.euler.z;
    EXPECT_TRUE(near(q[0], p + c.right)) << "yaw " << c.euler.y << " roll " << c.euler.z;
  }
}

TEST(SkidMarks, AGapOfOneFrameStartsANewMark) {
  Wheel9 f;
  for (int i = 0; i < 3; ++i) {
    f.touch({0, 0, 0.3f * i}, 6);
    f.frames();
  }
  // A slip of 1 is under skidAt, so this frame ends the run although the wheel stays on the
  // ground.
  f.touch({0, 0, 0.9f}, 1);
  f.frames();
  EXPECT_FALSE(f.marks->skid);
  EXPECT_EQ(f.skidding(), 0);
  EXPECT_EQ(f.sections().size(), 3u) << "no section without the skid condition";
  f.touch({0, 0, 1.2f}, 6);
  f.frames();
  auto s = f.sections();
  ASSERT_EQ(s.size(), 4u);
  const auto& fresh = quad(s[3]);
  EXPECT_EQ(fresh[0], fresh[3]) << "a new run starts with a zero-length section";
  EXPECT_EQ(fresh[1], fresh[2]);
  EXPECT_TRUE(near(fresh[1], {-0.2f, 0.01f, 1.2f})) << "it does not join the old mark";
  f.touch({0, 0, 1.5f}, 6);
  f.frames();
  // Index 4 is the second section of the new run; its left start is the left end of the
  // zero-length section before it.
  EXPECT_EQ(quad(f.sections()[4])[1], fresh[2]) << "the new run goes on joined";
}

TEST(SkidMarks, SectionsVanishFiveSecondsAfterTheyWereLaidAndWaitWhilePaused) {
  Wheel9 f;
  // Skidding on and on: 5 s worth of sections (5 / 0.125 = 40) stay alive.
  for (int i = 0; i < 60; ++i) {
    // Section i ends at z = 0.1 × i. After 60 frames those from i = 20 to 59 are alive, so the
    // oldest ends at 2.0.
    f.touch({0, 0, 0.1f * i}, 6);
    f.frames();
  }
  EXPECT_EQ(f.sections().size(), 40u);
  EXPECT_FLOAT_EQ(quad(f.sections()[0])[2].z, 2.0f) << "the oldest is the one laid 5 s ago";

  Wheel9 g;
  g.touch({0, 0, 0}, 6);
  g.frames();
  // Without slip no further section is laid, and the lifetime of this single one can be followed.
  g.touch({0, 0, 0}, 0);
  g.frames(20);
  // With the time scale at 0 the 200 frames add nothing to the 2.5 s already counted. Afterwards
  // 19 frames bring it to 39 × 0.125 = 4.875 s, and the next one reaches 5 s.
  g.e->clock().timeScale = 0;
  g.frames(200);
  EXPECT_EQ(g.sections().size(), 1u) << "paused";
  g.e->clock().timeScale = 1;
  g.frames(19);
  EXPECT_EQ(g.sections().size(), 1u) << "4.875 s counted";
  g.frames();
  EXPECT_TRUE(g.sections().empty());
}

TEST(SkidMarks, BumpStrengthFromTheDropOfTheContactForce) {
  // A bump is a fall of the contact force from one frame to the next. Its strength is (drop -
  // 4000) / 14000 held between 0 and 1, and strength 0 is no bump. The pitch equals the strength
  // and the volume is 0.2 + 0.4 × strength: a drop of 7500 gives 0.25 and 0.3.
  struct Case {
    float before, after;
    bool bump;
    float pitch, volume;  // expected after the frame (kept from earlier when no bump)
  };
  // Run in order on one wheel: values without a bump are those of the last bump.
  const Case cases[] = {
      {15000, 4000, true, 0.5f, 0.4f},     // drop 11000: halfway
      {8000, 4000, false, 0.5f, 0.4f},     // drop 4000: not yet a bump
      {20000, 0, true, 1.0f, 0.6f},        // drop 20000: full strength (the wheel left the ground)
      {5000, 12000, false, 1.0f, 0.6f},    // the load grew
      {12000, 4500, true, 0.25f, 0.3f},    // drop 7500
      {30000, 12000, true, 1.0f, 0.6f},    // drop 18000 exactly
  };
  Wheel9 f;
  for (const Case& c : cases) {
    // The load never falls between the end of one case and the start of the next, so these lead-in
    // frames cause no bump of their own and leave pitch and volume alone.
    f.touch({0, 0, 0}, 0, c.before);
    f.frames();
    f.touch({0, 0, 0}, 0, c.after);
    f.frames();
    EXPECT_EQ(f.marks->bump, c.bump) << c.before << " -> " << c.after;
    EXPECT_NEAR(f.marks->bumpPitch, c.pitch, 1e-5f) << c.before << " -> " << c.after;
    EXPECT_NEAR(f.marks->bumpVolume, c.volume, 1e-5f) << c.before << " -> " << c.after;
  }
  // The drop of the last case, 30000 - 12000, read before another frame replaces it.
  EXPECT_FLOAT_EQ(fieldOf(*f.marks, "stress").get<float>(), 18000);
  // The contact force is unchanged, so the drop is 0 and the flag goes out.
  f.frames();
  EXPECT_FALSE(f.marks->bump) << "the bump lasts one frame";

  Wheel9 equal;
  // Equal bounds leave no range to scale the drop over. Even a drop of 20000, well above both,
  // must then give no bump.
  equal.marks->bumpMinForce = equal.marks->bumpMaxForse = 5000;
  equal.touch({0, 0, 0}, 0, 20000);
  equal.frames();
  equal.touch({0, 0, 0}, 0, 0);
  equal.frames();
  EXPECT_FALSE(equal.marks->bump) << "equal bounds give strength 0";
}

TEST(SkidMarks, SmokeFollowsTheSkid) {
  Wheel9 f;
  // The emitter starts switched on, so finding it off after the next frame proves that the marks
  // component wrote to it.
  ASSERT_TRUE(f.smoke->emissionEnabled);
  f.touch({0, 0, 0}, 1);
  f.frames();
  EXPECT_FALSE(f.smoke->emissionEnabled);
  f.touch({0, 0, 0}, 5.5f);
  f.frames();
  EXPECT_TRUE(f.smoke->emissionEnabled) << "skidAt itself counts";
  EXPECT_TRUE(fieldOf(*f.marks, "enableEmission").get<bool>());
  f.touch({0, 0, 0}, 5.49f);
  f.frames();
  EXPECT_FALSE(f.smoke->emissionEnabled);

  Wheel9 none;
  // The smoke is optional: a null reference must not keep the marks from being laid.
  none.marks->skidSmoke = nullptr;
  none.touch({0, 0, 0}, 8);
  none.frames(2);
  EXPECT_TRUE(none.marks->skid) << "marks without a smoke object";
  EXPECT_EQ(none.sections().size(), 2u);
}

TEST(SkidMarks, ADrivenRearWheelSpinningUpSkids) {
  struct Case {
    bool rear;
    float rpm;
    float axis;
    bool grounded;
    bool skid;
  };
  // The spin-up skid needs a rear wheel on the ground, an axis above 0 and fewer than 150 rpm. 149
  // skids and 150 does not, and an axis of 0.1 is already enough. The rpm is compared with its
  // sign, so -300, a wheel turning backwards under forward throttle, skids too.
  for (Case c : {Case{true, 100, 1, true, true}, Case{true, 149, 0.1f, true, true}, Case{false, 100, 1, true, false},
                 Case{true, 150, 1, true, false}, Case{true, 100, 0, true, false}, Case{true, 100, -1, true, false},
                 Case{true, 100, 1, false, false}, Case{true, -300, 1, true, true}}) {
    Wheel9 f(c.rear);
    f.setRpm(c.rpm);
    f.e->input().setVirtualAxis("Vertical", c.axis);
    // The sideways slip is 0 in the grounded cases, so any skid seen here comes from the spin-up
    // rule.
    if (c.grounded)
      f.touch({0, 0, 0}, 0);
    else
      f.lift();
    f.frames();
    EXPECT_EQ(f.marks->skid, c.skid) << "rear " << c.rear << " rpm " << c.rpm << " axis " << c.axis << " grounded "
                                     << c.grounded;
    EXPECT_EQ(f.sections().size(), c.skid ? 1u : 0u);
  }
}

TEST(SkidMarks, TheTwinReadsTheDeviceAxis) {
  struct Case {
    bool onScreen;  // the throttle comes from the on-screen control, else from the keyboard
    bool skid9, skid;
  };
  // The on-screen throttle moves skidMarks9 alone. The keyboard moves both, so skidMarks9 falls
  // back on the device axis when no on-screen control is set.
  for (Case c : {Case{true, true, false}, Case{false, true, true}}) {
    WheelFixture a(true);
    WheelFixture b(true, {}, "skidMarks", "car");
    // Both engines get the same input; the twins differ in nothing but their type names.
    for (Engine* e : {a.e.engine.get(), b.e.engine.get()}) {
      if (c.onScreen)
        e->input().setVirtualAxis("Vertical", 1);
      else
        e->input().setAxisOverride("Vertical", 1.0f);
    }
    a.touch({0, 0, 0}, 0);
    b.touch({0, 0, 0}, 0);
    a.frames();
    b.frames();
    EXPECT_EQ(a.marks->skid, c.skid9) << "skidMarks9, on screen " << c.onScreen;
    EXPECT_EQ(b.marks->skid, c.skid) << "skidMarks, on screen " << c.onScreen;
  }
}

TEST(SkidMarks, AnUncontrolledCarLeavesEverythingAsItWas) {
  Wheel9 f;
  f.touch({0, 0, 0}, 6, 20000);
  f.frames();
  // The force falls by 15000 while the slip stays at 6, so skid, bump and smoke are all on at the
  // same moment before control is taken away.
  f.touch({0, 0, 0.3f}, 6, 5000);
  f.frames();
  ASSERT_TRUE(f.marks->skid && f.marks->bump && f.smoke->emissionEnabled);
  f.car->controlled = false;
  // A lost slip and a lost load would clear the skid and the smoke and change the stored force if
  // the component still read the wheel.
  f.touch({0, 0, 0.6f}, 0, 0);
  f.frames(3);
  EXPECT_EQ(f.sections().size(), 2u) << "no new sections";
  EXPECT_TRUE(f.marks->skid) << "flags frozen";
  EXPECT_TRUE(f.marks->bump);
  EXPECT_TRUE(f.smoke->emissionEnabled) << "smoke left alone";
  EXPECT_FLOAT_EQ(f.marks->currentfrictionValue, 6);
  EXPECT_FLOAT_EQ(fieldOf(*f.marks, "force").get<float>(), 5000);

  // The contact set while uncontrolled is still there, so a single frame brings the flags up to
  // date.
  f.car->controlled = true;
  f.frames();
  EXPECT_FALSE(f.marks->skid);
  EXPECT_FALSE(f.smoke->emissionEnabled);
  EXPECT_FLOAT_EQ(f.marks->currentfrictionValue, 0);

  Wheel9 noCar;
  // The marks ask the car whether it is controlled, so a wheel without a car counts as not
  // controlled and lays nothing despite its slip.
  noCar.marks->car1 = nullptr;
  noCar.touch({0, 0, 0}, 6);
  noCar.frames();
  EXPECT_TRUE(noCar.sections().empty()) << "no car, nothing happens";
}

TEST(SkidMarks, TwinsLoadFromASceneWithTheirOwnCar) {
  const std::string wheel = R"({"name": "Wheel", "components": [{"type": "WheelCollider"},
      {"type": "TYPE", "car1": "Car", "rear": true, "skidAt": 4, "markWidth": 0.3,
       "skidMaterial": {"shader": "transparent", "texture": "skid"}, "skidSmoke": "Car/Wheel/Smoke"}],
      "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem"}]}]})";
  auto scene = [&](const std::string& carType, const std::string& marksType) {
    std::string w = wheel;
    // The search is case-sensitive, so it passes over the lower-case "type" keys and finds the
    // upper-case placeholder; 4 is its length.
    w.replace(w.find("TYPE"), 4, marksType);
    // The car is disabled here as in the fixture, and its name is what the "car1" and "skidSmoke"
    // paths refer to.
    return R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbody"}, {"type": ")" + carType + R"(", "enabled": false}],
               "children": [)" + w + "]}]}";
  };
  // Two scenes pair each marks type with its own car type; the third pairs skidMarks with a car9
  // and has to be refused.
  auto dir = writeTree({{"build.json", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"},
                                       {"name": "Wrong", "file": "wrong.json"}]})"},
                        {"a.json", scene("car9", "skidMarks9")},
                        {"b.json", scene("car", "skidMarks")},
                        {"wrong.json", scene("car9", "skidMarks")}});
  TestEngine e(dir);
  // The loader creates components from the type names in the file, so every type used in the
  // scenes is registered before the first load.
  registerPhysicsTypes(e->types());
  registerRenderTypes(e->types());
  registerVehicleTypes(e->types());
  registerSkidMarkTypes(e->types());
  e->scenes().loadBuildList();
  for (const char* name : {"A", "B"}) {
    ASSERT_TRUE(e->scenes().loadNow(name)) << name << ": " << (Log::lines().empty() ? "" : Log::lines().back().text);
    Object* w = e->find("Car/Wheel");
    ASSERT_NE(w, nullptr);
    // Converting one side to std::string compares the text; two plain character pointers would
    // compare addresses.
    Component* marks = w->getComponent(name == std::string("A") ? "skidMarks9" : "skidMarks");
    ASSERT_NE(marks, nullptr) << name;
    // A reference reads back as the name or path of its object, so these values also show that the
    // loader resolved it.
    EXPECT_EQ(fieldOf(*marks, "car1"), "Car") << name;
    EXPECT_EQ(fieldOf(*marks, "rear"), true) << name;
    EXPECT_FLOAT_EQ(fieldOf(*marks, "skidAt").get<float>(), 4) << name;
    EXPECT_EQ(fieldOf(*marks, "skidSmoke"), "Car/Wheel/Smoke") << name;
    EXPECT_EQ(fieldOf(*marks, "skidMaterial")["texture"], "skid") << name;
  }
  // Emptied so that the last line read below belongs to the load that fails.
  Log::clear();
  EXPECT_FALSE(e->scenes().loadNow("Wrong")) << "skidMarks needs a car, not a car9";
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("has no car"), std::string::npos) << Log::lines().back().text;
}

TEST(SkidMarks, FieldsInDeclarationOrder) {
  // The exact order is compared as a whole, so adding, moving or renaming a field means updating
  // this list, and the next one if the field is private.
  const std::vector<std::string> names = {
      "bumpMinForce", "bumpMaxForse", "bumpMinVolume", "bumpMaxVolume", "car1",  "minToSlip",
      "rear",         "skidAt",       "markWidth",     "skidMaterial",  "skidSmoke", "currentfrictionValue",
      "skidding",     "lastPos",      "hit",           "force",         "stress", "enableEmission",
      "em",           "skid",         "bump",          "bumpPitch",     "bumpVolume"};
  const std::vector<std::string> privateOnes = {"bumpMinVolume", "bumpMaxVolume", "skidding", "lastPos", "hit",
                                                "force",         "stress",        "enableEmission", "em"};
  // A bare registry is enough: field tables and default values need neither an engine nor a scene.
  TypeRegistry r;
  registerSkidMarkTypes(r);
  for (const char* type : {"skidMarks9", "skidMarks"}) {
    const TypeInfo* t = r.find(type);
    ASSERT_NE(t, nullptr) << type;
    std::vector<std::string> got;
    for (const FieldInfo& fi : t->fields) {
      got.push_back(fi.name);
      bool priv = std::find(privateOnes.begin(), privateOnes.end(), fi.name) != privateOnes.end();
      EXPECT_EQ(fi.isPublic, !priv) << type << "." << fi.name;
    }
    EXPECT_EQ(got, names) << type;
    // A new instance, so the values compared below are the defaults that a scene gets when it
    // leaves these fields out.
    auto c = t->create();
    EXPECT_EQ(t->field("bumpMinVolume")->read(*c), 0.2f) << type;
    EXPECT_EQ(t->field("bumpMaxVolume")->read(*c), 0.6f) << type;
    EXPECT_EQ(t->field("minToSlip")->read(*c), 150.0f) << type;
    EXPECT_EQ(t->field("markWidth")->read(*c), 0.2f) << type;
  }
}

}  // namespace
}  // namespace skidpad::test
