// One class under several registered names: each name's row of data, field
// names that follow the row, references that accept only some names, named
// choices, and class-wide values kept per engine.
#include "support/probe.h"

#include "core/log.h"
#include "core/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <array>

namespace skidpad::test {
namespace {

// Registers one component class under two type names and checks what differs by name and what is
// shared. Each table row supplies a type name, the name of the speed field and a number that the
// component looks up through its row. Scenes are JSON that refers to types by name, so the family
// must be registered before a scene loads. Class-wide values live in the engine, and two engines
// side by side must not see each other's.
struct KartRow {
  const char* type;
  const char* speedField;
  int wins;
};
constexpr std::array<KartRow, 2> kKarts{{{"kartA", "speedA", 3}, {"kartB", "speed", 5}}};

// Both names create this same class; instances differ in behaviour only through the row that their
// registered name leads to.
class Kart : public Component {
 public:
  enum class Drive { Front, Rear, All };
  struct Shared {
    int laps = 0;
  };
  float speed = 0;
  Drive drive = Drive::All;
  Ref<Kart> rival;
  Ref<Kart> anyKart;

  int wins() const { return row<KartRow>().wins; }
  void lap() { ++engine().shared<Shared>().laps; }

  // The speed field takes its name from the row. choices and accepts apply to the field declared
  // just before them, so their place in the chain matters. The numbers in choices must match the
  // enumerators: Front 0, Rear 1, All 2.
  static void describe(TypeBuilder<Kart>& b) {
    b.field(b.row<KartRow>().speedField, &Kart::speed)
        .field("drive", &Kart::drive)
        .choices({{"Front", 0}, {"Rear", 1}, {"All", 2}})
        .field("rival", &Kart::rival)
        .accepts({"kartB"})
        .field("anyKart", &Kart::anyKart)
        .classValue("laps", &Shared::laps);
  }
};

struct VariantsTest : ::testing::Test {
  std::unique_ptr<TestEngine> e;
  // Loads `objects` as the only scene; false (with the error logged) when it is refused.
  bool load(const std::string& objects) {
    // Replaces the engine of an earlier load, so object and component pointers taken from that one
    // are no longer valid.
    e = std::make_unique<TestEngine>(writeTree({{"build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})"},
                                                {"s.json", R"({"objects": [)" + objects + "]}"}}));
    addFamily<Kart>((*e)->types(), kKarts, [](const KartRow& r) { return r.type; });
    (*e)->scenes().loadBuildList();
    // Drops messages from the setup, so that error() reports on the scene load alone.
    Log::clear();
    return (*e)->scenes().loadNow("S");
  }
  std::string error() const { return Log::lines().empty() ? "" : Log::lines().back().text; }
  nlohmann::json read(const char* object, const char* field) {
    Component* c = (*e)->find(object)->getComponent<Kart>();
    // Goes through the type's field description instead of the member, so the test sees the
    // reported form, such as "Rear" for a choice.
    return c->type()->field(field)->read(*c);
  }
};

TEST_F(VariantsTest, EachNameHasItsRowAndItsFieldNames) {
  // A refers to B before B appears in the list, so references have to be resolved after the
  // objects exist.
  ASSERT_TRUE(load(R"({"name": "A", "components": [{"type": "kartA", "speedA": 4, "rival": "B", "anyKart": "B"}]},
                      {"name": "B", "components": [{"type": "kartB", "speed": 6, "anyKart": "A"}]})"))
      << error();
  Kart* a = (*e)->find("A")->getComponent<Kart>();
  Kart* b = (*e)->find("B")->getComponent<Kart>();
  EXPECT_EQ(a->typeName(), "kartA");
  EXPECT_EQ(b->typeName(), "kartB");
  EXPECT_EQ(a->wins(), 3);
  EXPECT_EQ(b->wins(), 5);
  EXPECT_FLOAT_EQ(a->speed, 4);
  EXPECT_FLOAT_EQ(b->speed, 6);
  EXPECT_EQ(a->rival.get(), b);
  EXPECT_EQ(b->anyKart.get(), a) << "a reference of the class accepts every name";
  EXPECT_EQ((*e)->types().find("kartA")->field("speed"), nullptr);
}

TEST_F(VariantsTest, AReferenceRefusesNamesItDoesNotAccept) {
  // Object A exists but carries a kartA, so the refusal names the missing kartB and not a missing
  // object.
  EXPECT_FALSE(load(R"({"name": "A", "components": [{"type": "kartA", "rival": "A"}]})"));
  EXPECT_NE(error().find("object \"A\" has no kartB"), std::string::npos) << error();
}

TEST_F(VariantsTest, ChoicesLoadAndReportByName) {
  ASSERT_TRUE(load(R"({"name": "A", "components": [{"type": "kartA", "drive": "Rear"}]})")) << error();
  EXPECT_EQ((*e)->find("A")->getComponent<Kart>()->drive, Kart::Drive::Rear);
  EXPECT_EQ(read("A", "drive"), "Rear");
  // The bare number 1 is refused too, although it is the value behind Rear: scenes must use the
  // name.
  for (const char* bad : {R"("Sideways")", "1"}) {
    EXPECT_FALSE(load(std::string(R"({"name": "A", "components": [{"type": "kartA", "drive": )") + bad + "}]}"));
    EXPECT_NE(error().find("expected one of Front, Rear or All"), std::string::npos) << error();
  }
}

TEST(SharedValues, TwoEnginesKeepTheirOwnClassWideValues) {
  TestEngine first, second;
  for (Engine* e : {first.engine.get(), second.engine.get()})
    addFamily<Kart>(e->types(), kKarts, [](const KartRow& r) { return r.type; });
  Object& a = first->createObject("A");
  Kart& kart = a.addRegistered<Kart>("kartB");
  kart.lap();
  kart.lap();
  second->createObject("B").addRegistered<Kart>("kartA").lap();
  EXPECT_EQ(first->shared<Kart::Shared>().laps, 2);
  EXPECT_EQ(second->shared<Kart::Shared>().laps, 1);
  // A kartB counted these laps and they are read through kartA, since the value belongs to the
  // class and not to one name.
  EXPECT_EQ(first->types().find("kartA")->classValue("laps")->read(first->sharedValues()), 2);
  EXPECT_EQ(second->types().find("kartB")->classValue("laps")->read(second->sharedValues()), 1);
}

TEST(SharedValues, EachEngineStampsTheLogWithItsOwnFrame) {
  TestEngine first, second;
  // The engines run different numbers of frames, 5 and 1, so the frames logged next must be 6 and
  // 2; a counter shared between them would give other numbers.
  for (int i = 0; i < 5; ++i) first->runFrame(0.02f);
  second->runFrame(0.02f);
  Log::clear();
  struct Logger : Component {
    void onFrame() override { Log::info(object().name()); }
  };
  first->createObject("first").addComponent<Logger>();
  second->createObject("second").addComponent<Logger>();
  first->runFrame(0.02f);
  second->runFrame(0.02f);
  ASSERT_EQ(Log::lines().size(), 2u);
  EXPECT_EQ(Log::lines()[0].frame, 6);
  EXPECT_EQ(Log::lines()[1].frame, 2);
}

}  // namespace
}  // namespace skidpad::test
