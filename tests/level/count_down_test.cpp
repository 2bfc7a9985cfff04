// Countdowns: the "Time Left:" text with halves rounded to even, the time-up
// state that starts strictly below zero and is re-applied every frame, each
// member's start time, settable time and extra objects.
#include "level/count_down_timer.h"

#include "core/scene/scene_manager.h"
#include "core/ui/ui_text.h"
#include "level_fixture.h"

#include <algorithm>

namespace skidpad::test {
namespace {

// Checks the countdown components at two levels: the text formatting directly, and whole scenes
// that are generated as JSON, loaded by name and stepped frame by frame. The scene builder wires
// each field to an object of the same name, so a test can tell from the active flags which objects
// a countdown controls. One table of members drives the checks of start time, field order and
// extra objects. Time is moved on by choosing the frame length or by writing timeLeft, which
// avoids running a countdown for its full length.
TEST(CountDownText, RoundsHalvesToEvenWithNoFraction) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. A value that
  // rounds to zero from below, such as -0.25, shows no minus sign.
  for (Case c : {Case{98.7f, "Time Left:99"}, Case{0.5f, "Time Left:0"}, Case{1.5f, "Time Left:2"},
                 Case{2.5f, "Time Left:2"}, Case{-1.5f, "Time Left:-2"}, Case{0, "Time Left:0"},
                 Case{-0.25f, "Time Left:0"}, Case{-0.75f, "Time Left:-1"}, Case{320, "Time Left:320"}})
    EXPECT_EQ(CountDownTimer::timeText(c.seconds), c.text) << c.seconds;
}

// The first 13 names, BallS to PS, are fields of each countdown, in declaration order; the loops
// below rely on that count and order. The rest are extras that only some members have.
const char* kObjectNames[] = {"BallS", "RI",   "BR",   "HD", "LF", "RH", "CT",  "CM",
                              "RT",    "CamB", "CamM", "CB", "PS", "RD", "RD2", "CB2",
                              "CB3",   "CB4",  "PS1",  "PS2"};

// A scene with the countdown `type` whose fields name objects of the same
// name; `extras` lists the member's extra fields.
std::string countdownScene(const std::string& type, const std::vector<std::string>& extras,
                           const std::string& more = "") {
  // Ball starts inactive, so that time-up can be seen switching it on.
  std::string objects = R"({"name": "Text", "components": [{"type": "UiText"}]},
    {"name": "Ball", "active": false})";
  // Objects are made for the unwired names too, which lets a test check that a countdown leaves
  // those alone.
  for (const char* n : kObjectNames) objects += std::string(R"(, {"name": ")") + n + "\"}";
  std::string fields = R"("text": "Text", "Ball": "Ball")";
  for (int i = 0; i < 13; ++i) fields += std::string(R"(, ")") + kObjectNames[i] + R"(": ")" + kObjectNames[i] + "\"";
  for (auto& x : extras) fields += R"(, ")" + x + R"(": ")" + x + "\"";
  // The text in more is pasted in after the last field, so it has to begin with its own comma.
  return objects + R"(, {"name": "Timer", "components": [{"type": ")" + type + "\", " + fields + more + "}]}";
}

struct Member {
  std::string name;
  float start;
  // True if a scene file may give timeLeft; it has to match the field's public flag.
  bool settable;
  std::vector<std::string> extras;
};

const std::vector<Member> kMembers = {
    {"CountDown", 100, false, {}},
    {"CountDown1", 99, false, {}},
    {"CountDown10", 99, false, {"RD", "RD2"}},
    {"CountDown11", 320, false, {"CB2"}},
    {"CountDown13", 159, false, {"PS2"}},
    {"CountDown13_N", 205, true, {}},
    {"CountDown14", 152, false, {}},
    {"CountDown15", 120, false, {}},
    {"CountDown15_N", 179, false, {}},
    {"CountDown16_NN", 216, true, {"PS1", "PS2"}},
    {"CountDown19", 256, true, {"PS1", "PS2"}},
    {"CountDown2E", 180, false, {}},
    {"CountDown4", 149, false, {}},
    {"CountDown4H", 303, false, {}},
    {"CountDown4T", 157, false, {}},
    {"CountDown9", 181, true, {"CB2", "CB3", "CB4"}},
};

TEST(CountDownMembers, StartTimeSettableTimeAndExtraObjects) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    LevelScenes s({{"Level", countdownScene(m.name, m.extras)}});
    s.load("Level");
    const TypeInfo* type = s.e().types().find(m.name);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->field("timeLeft"), nullptr);
    EXPECT_EQ(type->field("timeLeft")->isPublic, m.settable);
    std::vector<std::string> names;
    for (auto& f : type->fields) names.push_back(f.name);
    std::vector<std::string> expected = {"timeLeft", "text", "Ball"};
    for (int i = 0; i < 13; ++i) expected.push_back(kObjectNames[i]);
    expected.insert(expected.end(), m.extras.begin(), m.extras.end());
    EXPECT_EQ(names, expected) << "fields in declaration order";

    auto* timer = s.find("Timer").getComponent<CountDownTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->timeLeft, m.start);
    // One frame of 0.02 s takes 0.01 to -0.01, just below zero, so time-up is reached in a single
    // step.
    timer->timeLeft = 0.01f;
    s.run(1, 0.02f);
    EXPECT_TRUE(s.find("Ball").activeSelf());
    for (const char* n : kObjectNames) {
      // An object is expected to go off only if its name is among this member's fields; the others
      // have to stay on.
      bool listed = std::find(expected.begin(), expected.end(), n) != expected.end();
      EXPECT_EQ(s.find(n).activeSelf(), !listed) << n;
    }
  }
}

TEST(CountDownMembers, OnlySettableMembersTakeTheScenesTime) {
  struct Case {
    std::string type;
    std::string more;
    bool loads;
    float start;
  };
  const std::vector<Case> cases = {
      {"CountDown9", R"(, "timeLeft": 30)", true, 30},
      {"CountDown9", "", true, 181},
      {"CountDown13_N", R"(, "timeLeft": 12.5)", true, 12.5f},
      {"CountDown1", R"(, "timeLeft": 30)", false, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> extras = c.type == "CountDown9" ? std::vector<std::string>{"CB2", "CB3", "CB4"}
                                                             : std::vector<std::string>{};
    LevelScenes s({{"Level", countdownScene(c.type, extras, c.more)}});
    // Calls loadNow directly because the last case is meant to be refused, which the fixture's
    // load() would report as a failure.
    bool loaded = s.e().scenes().loadNow("Level");
    ASSERT_EQ(loaded, c.loads) << c.type << c.more << ": " << LevelScenes::lastLog();
    if (!loaded) {
      // The refusal must name the field and the type, so that the faulty scene entry can be found
      // from the log.
      EXPECT_NE(LevelScenes::lastLog().find("\"timeLeft\" of CountDown1 is working state"), std::string::npos)
          << LevelScenes::lastLog();
      continue;
    }
    EXPECT_FLOAT_EQ(s.find("Timer").getComponent<CountDownTimer>()->timeLeft, c.start) << c.type << c.more;
  }
}

struct CountDownRun : ::testing::Test {
  LevelScenes s{{{"Level", countdownScene("CountDown", {})}}};
  void SetUp() override { s.load("Level"); }
  std::string text() { return s.find("Text").getComponent<UiText>()->text; }
  bool active(const char* name) { return s.find(name).activeSelf(); }
};

TEST_F(CountDownRun, ExactlyZeroIsStillRunningAndBelowZeroIsTimeUp) {
  // 0.25 s steps reach 0 exactly after 400 frames.
  s.run(400, 0.25f);
  EXPECT_EQ(text(), "Time Left:0");
  EXPECT_FALSE(active("Ball"));
  EXPECT_TRUE(active("BallS"));
  s.run(1, 0.25f);
  // At -0.25 the text still reads 0 although time is up, so the text alone does not show the
  // state.
  EXPECT_EQ(text(), "Time Left:0");
  EXPECT_TRUE(active("Ball"));
  EXPECT_FALSE(active("BallS"));
  EXPECT_FALSE(active("PS"));
  // Five more steps lead from -0.25 to -1.5.
  s.run(5, 0.25f);
  EXPECT_EQ(text(), "Time Left:-2") << "-1.5 s rounds to -2; the countdown goes on below zero";
}

TEST_F(CountDownRun, TimeUpStateIsReappliedEveryFrame) {
  s.find("Timer").getComponent<CountDownTimer>()->timeLeft = 0.1f;
  s.run(1, 0.2f);
  ASSERT_TRUE(active("Ball"));
  // Undoes two effects of time-up by hand; the next frame has to set both again.
  s.find("Ball").setActive(false);
  s.find("CamB").setActive(true);
  s.run(1, 0.2f);
  EXPECT_TRUE(active("Ball"));
  EXPECT_FALSE(active("CamB"));
}

TEST(CountDownFirstFrame, CountDown1ShowsNinetyNine) {
  LevelScenes s({{"Level", countdownScene("CountDown1", {})}});
  s.load("Level");
  // 99 less 1/60 is about 98.98, which still rounds to 99.
  s.run(1, 1 / 60.0f);
  EXPECT_EQ(s.find("Text").getComponent<UiText>()->text, "Time Left:99");
}

}  // namespace
}  // namespace skidpad::test
