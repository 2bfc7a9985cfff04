// Scene changers and back keys: immediate and delayed button loads, the back
// keys with and without the loading screen, and the timed leave — with the
// delayed ones frozen while the time scale is 0.
#include "navigation/navigation_world.h"

#include "core/audio/audio_source.h"
#include "navigation/csbtbtbt.h"
#include "navigation/csotok.h"

namespace skidpad::test {
namespace {

// All three button types sit on one object, so a test picks one by its type name and the others
// stay idle.
const char* kButtons = R"({"objects": [
  {"name": "Buttons", "components": [{"type": "ChangeScene"}, {"type": "ChangeScene1"}, {"type": "ChangeSTT"}]}]})";

// NewLevel and the clip in new2 are left out: the test sets both on the live component. The
// AudioSource on the same object is where it counts the clicks.
const char* kClickBack = R"({"objects": [
  {"name": "Back", "components": [{"type": "AudioSource", "playOnAwake": false},
                                  {"type": "CSBTBTBT", "new1": "Back"}]}]})";

const char* kLoadingBack = R"({"objects": [{"name": "Back", "components": [{"type": "CSDPDPDP"}]}]})";

// Frames of 0.05 s until `seconds` of game time have passed.
int framesFor(float seconds) { return static_cast<int>(seconds / 0.05f + 0.5f); }

// The pause is set before the click, so the delayed types must hold their whole wait while the
// immediate one must load regardless. The second half then measures the wait from both sides.
TEST(SceneChangersTest, ButtonsWaitInGameTimeAndFreezeWhilePaused) {
  struct Case {
    const char* type;
    float delay;
  };
  const Case cases[] = {{"ChangeScene", 0}, {"ChangeScene1", 0.2f}, {"ChangeSTT", 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NavigationWorld w(kButtons);
    w.open();
    w.frames(1);
    w->clock().timeScale = 0;
    w.call("Buttons", c.type, "ChangeToScene", std::string("7"));
    // Twenty frames of 0.05 s make one second, longer than either delay, so a wait that ignored
    // the time scale would have ended by now.
    w.frames(20, 0.05f);
    if (c.delay == 0) {
      EXPECT_EQ(w.active(), "7") << "an immediate load goes on while paused";
      continue;
    }
    EXPECT_EQ(w.active(), "Start") << "the wait does not advance while paused";
    w->clock().timeScale = 1;
    // Stops one frame short of the delay: for 0.2 s that is 4 - 1 = 3 frames, or 0.15 s, and the
    // scene must not have changed. The two frames further down reach 0.25 s, which leaves one
    // frame of slack for rounding.
    w.frames(framesFor(c.delay) - 1, 0.05f);
    EXPECT_EQ(w.active(), "Start");
    w.frames(2, 0.05f);
    EXPECT_EQ(w.active(), "7");
  }
}

// The second click comes 0.1 s into the first wait of 0.2 s. The first wait loads "7", which takes
// the Buttons object away with its scene, so "8" must not follow although the 20 frames would give
// it ample time.
TEST(SceneChangersTest, TwoClicksStartTwoWaitsAndTheFirstToEndWins) {
  NavigationWorld w(kButtons);
  w.open();
  w.frames(1);
  w.call("Buttons", "ChangeScene1", "ChangeToScene", std::string("7"));
  w.frames(2, 0.05f);
  w.call("Buttons", "ChangeScene1", "ChangeToScene", std::string("8"));
  w.frames(20, 0.05f);
  EXPECT_EQ(w.entered, (std::vector<std::string>{"Start", "7"})) << "the second wait ends with its component";
}

// The object is switched off before a single frame has run, so the wait of 0.3 s is already
// pending. One second of frames shows that it was dropped and not just held up.
TEST(SceneChangersTest, ADeactivatedButtonDoesNotLoad) {
  NavigationWorld w(kButtons);
  w.open();
  w.frames(1);
  w.call("Buttons", "ChangeSTT", "ChangeToScene", std::string("7"));
  w->find("Buttons")->setActive(false);
  w.frames(20, 0.05f);
  EXPECT_EQ(w.active(), "Start");
}

// The back key of CSBTBTBT: one click and one wait per press, frozen while paused.
TEST(SceneChangersTest, ClickBackKeyPlaysOncePerPressAndWaitsInGameTime) {
  struct Case {
    const char* what;
    // The flag is true for key down and false for key up, so the same steps can hold and release
    // either input.
    std::function<void(Input&, bool)> press;
  };
  const Case cases[] = {
      {"Escape", [](Input& in, bool down) { in.setKey(KeyCode::Escape, down); }},
      {"Cancel", [](Input& in, bool down) { in.setButtonOverride("Cancel", down); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavigationWorld w(kClickBack);
    w.open();
    auto* back = static_cast<CSBTBTBT*>(w.component("Back", "CSBTBTBT"));
    back->new2 = AudioClipAsset(AudioClip::fromSamples("click", 1, 100, std::vector<float>(1000, 0.1f)));
    auto* source = w->find("Back")->getComponent<AudioSource>();
    w.frames(1);
    w->clock().timeScale = 0;
    c.press(w->input(), true);
    // The key stays down over five frames, so a component that reacted to the held state would
    // play five clicks here.
    w.frames(5, 0.05f);
    EXPECT_EQ(source->oneShots().size(), 1u) << "held down, the key counts once";
    c.press(w->input(), false);
    // The release needs a frame of its own; without it the key would seem held throughout and the
    // next press would not count as new.
    w.frames(1, 0.05f);
    c.press(w->input(), true);
    w.frames(1, 0.05f);
    c.press(w->input(), false);
    EXPECT_EQ(source->oneShots().size(), 2u);
    // Both presses have begun a wait by now. A full second of paused frames must not finish either
    // one.
    w.frames(20, 0.05f);
    EXPECT_EQ(w.active(), "Start");
    // The scene is read when the wait is over.
    back->NewLevel = "OK";
    w->clock().timeScale = 1;
    // Three frames give 0.15 s and the next two bring it to 0.25 s, so the wait has to end between
    // those two times.
    w.frames(3, 0.05f);
    EXPECT_EQ(w.active(), "Start");
    w.frames(2, 0.05f);
    EXPECT_EQ(w.active(), "OK");
  }
}

// The scene sets no NewLevel, so the target "levelMenuB" is the component's default. The exact
// list of entered scenes also shows that the press, which is not released, starts just one load.
TEST(SceneChangersTest, LoadingBackKeyGoesThroughTheLoadingScreenAtOnce) {
  struct Case {
    const char* what;
    std::function<void(Input&)> press;
  };
  const Case cases[] = {
      {"Escape", [](Input& in) { in.setKey(KeyCode::Escape, true); }},
      {"Cancel", [](Input& in) { in.setButtonOverride("Cancel", true); }},
      {"joystick button 1", [](Input& in) { in.setKey(*keyFromName("joystick button 1"), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavigationWorld w(kLoadingBack);
    w.open();
    w.frames(1);
    w->clock().timeScale = 0;
    c.press(w->input());
    // A single frame with the time scale at 0 has to be enough to reach the loading scene; the
    // load behind it may take many more.
    w.frames(1);
    EXPECT_EQ(w.active(), "LoadScreen") << "no wait, even while paused";
    ASSERT_TRUE(w.runUntilScene("levelMenuB"));
    EXPECT_EQ(w.entered, (std::vector<std::string>{"Start", "LoadScreen", "levelMenuB"}));
  }
}

// Return and joystick button 0 are ordinary confirm inputs, not back keys. Ten frames of 0.1 s
// last longer than the wait of the click scene, so a delayed change would show as well.
TEST(SceneChangersTest, NoBackKeyNoChange) {
  for (const char* scene : {kClickBack, kLoadingBack}) {
    NavigationWorld w(scene);
    w.open();
    w->input().setKey(KeyCode::Return, true);
    w->input().setKey(KeyCode::JoystickButton0, true);
    w.frames(10);
    EXPECT_EQ(w.entered, std::vector<std::string>{"Start"});
  }
}

TEST(SceneChangersTest, TimedLeaveCountsOnlyUnpausedGameTime) {
  struct Case {
    std::string settings;
    float delay;
    std::string scene;
  };
  // The settings text is spliced into the component's JSON right after its type, hence the leading
  // comma. The empty text leaves the defaults in force, 440 s and "levelMenuB".
  const Case cases[] = {{"", 440, "levelMenuB"}, {R"(, "delay": 3, "NewLevel": "OK")", 3, "OK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    NavigationWorld w(R"({"objects": [{"name": "Stay", "components": [{"type": "CSOTOK")" + c.settings + "}]}]}");
    w.open();
    w.frames(1, 0.25f);
    // Half the delay passes before the pause: for 3 s, 3 / 0.5 = 6 frames of 0.25 s, or 1.5 s. A
    // step of 0.25 is exact in binary, so even the 440 s case gathers no rounding error.
    w.frames(static_cast<int>(c.delay / 0.5f), 0.25f);
    w->clock().timeScale = 0;
    // The paused stretch of 400 frames would add 100 s if it were counted, enough to end the wait
    // in both cases.
    w.frames(400, 0.25f);
    w->clock().timeScale = 1;
    // For 3 s this runs 6 - 2 = 4 frames, which brings the unpaused time to 2.5 s, not counting
    // the opening frame. The four frames after the check pass the limit.
    w.frames(static_cast<int>(c.delay / 0.5f) - 2, 0.25f);
    EXPECT_EQ(w.active(), "Start") << "half a second before the time is over";
    w.frames(4, 0.25f);
    EXPECT_EQ(w.active(), c.scene);
  }
}

}  // namespace
}  // namespace skidpad::test
