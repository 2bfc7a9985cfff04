// The shell's small components on a bare engine: the quality buttons and the
// stored dropdown choice, the frame-rate label and the skin's font sizes, the
// help box, the F-key switches and the quit key.
#include "core/prefs/storage.h"

#include "core/prefs/preference_store.h"
#include "core/render/quality_settings.h"
#include "core/render/screen.h"
#include "core/ui/gui.h"
#include "core/ui/ui_dropdown.h"
#include "core/ui/ui_types.h"
#include "support/probe.h"
#include "ui/app_exit.h"
#include "ui/hud_overlays.h"
#include "ui/quality.h"
#include "ui/shell_types.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace skidpad::test {
namespace {

// Runs a function in the GUI pass, after the components enabled before it.
class GuiAfter : public Component {
 public:
  // May be empty, in which case the hook does nothing; a test can therefore add the component
  // first and set the script before the next frame.
  std::function<void(Gui&)> script;
  void onGui() override {
    if (script) script(Gui::of(engine()));
  }
};

// Gives each test its own engine with the UI and shell types registered. The screen size is fixed
// before any frame runs, so sizes and positions do not depend on the machine.
struct Shell : ::testing::Test {
  Shell() {
    registerUiTypes(e->types());
    registerShellTypes(e->types());
    Screen::of(*e).width = 1920;
    Screen::of(*e).height = 1080;
  }
  void frame() { e->runFrame(1 / 60.0f); }
  // Takes two frames, one with the key down and one with it up, so a component sees both the press
  // and the release, and a per-frame script runs twice.
  void tap(KeyCode k) {
    e->input().setKey(k, true);
    frame();
    e->input().setKey(k, false);
    frame();
  }
  // A component of a registered name, with that name's row.
  HudSwitch& addSwitch(const std::string& type) {
    // The name must be registered and its type must derive from HudSwitch, because neither the
    // lookup nor the cast is checked. The row's own hooks go along with the instance.
    const TypeInfo* info = e->types().find(type);
    Object& o = e->createObject(type);
    return static_cast<HudSwitch&>(o.attach(info->create(), info->hooks, info));
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (auto& c : Gui::of(*e).drawList().commands())
      if (c.kind == UiDrawCommand::Kind::Text) out.push_back(c.text);
    return out;
  }
  TestEngine e;
};

TEST_F(Shell, QualityButtonsListTheLevelsInOrderAndAClickSwitchesInThatFrame) {
  e->createObject("Q").addComponent<Quality>();
  std::vector<Rect> rects;
  std::vector<std::string> drawn;
  int fontSize = 0, levelInGui = -1;
  // Added after Quality so that its GUI hook runs later, when the buttons are already laid out and
  // a click on them has been handled.
  auto& after = e->createObject("After").addComponent<GuiAfter>();
  after.script = [&](Gui& g) {
    rects = g.controlRects();
    drawn = texts();
    fontSize = g.skin().button.fontSize;
    levelInGui = QualitySettings::of(*e).level();
  };
  QualitySettings::of(*e).setLevel(3);
  frame();
  EXPECT_EQ(fontSize, 67);
  std::vector<std::string> names = QualitySettings::of(*e).names();
  ASSERT_EQ(rects.size(), 6 + names.size()) << "six spacers, then one button a level";
  // The level names are the last texts drawn, so only the tail of the list is compared.
  std::vector<std::string> buttons(drawn.end() - static_cast<long>(names.size()), drawn.end());
  EXPECT_EQ(buttons, names);
  // Indexes 0 to 5 are the spacers, which makes 6 the first level's button.
  Rect first = rects[6];
  e->input().setPointer({first.x + 2, first.y + 2, 0});
  e->input().setPointerButton(0, true);
  frame();
  e->input().setPointerButton(0, false);
  frame();
  // The script overwrites this value in each GUI pass, so it holds the level seen during the
  // release frame, not one read after the frame ended.
  EXPECT_EQ(levelInGui, 0) << "switched within the frame of the click";
}

TEST_F(Shell, TheDropdownStartsOnTheStoredChoiceOrTheThirdAndStoresEachChange) {
  // The options are in place before Dropd is added and the frame runs, so the start index has five
  // entries to fall on. Each call builds a new dropdown against the same preferences.
  auto make = [&] {
    Object& o = e->createObject("Dropdown");
    UiDropdown& d = o.addComponent<UiDropdown>();
    d.options = {"a", "b", "c", "d", "e"};
    o.addComponent<Dropd>();
    frame();
    return &d;
  };
  UiDropdown* d = make();
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(e->prefs().getInt("optionvalu", -1), 2) << "written as the start value changed the dropdown";
  // No frame runs between this change and the checks, so both the store and the file must be up to
  // date when setValue returns.
  d->setValue(4);
  EXPECT_EQ(e->prefs().getInt("optionvalu"), 4);
  std::string text, error;
  ASSERT_EQ(e->prefs().storage().read(PreferenceStore::kFileName, PreferenceStore::kMaxFileBytes, text, error),
            Storage::ReadStatus::Ok);
  EXPECT_EQ(nlohmann::json::parse(text).value("optionvalu", -1), 4) << "saved at once";
  EXPECT_EQ(make()->value(), 4);
}

TEST_F(Shell, TheFrameRateLabelSitsLowerRightInItsSizes) {
  e->createObject("Fps").addComponent<GGFS>();
  for (int i = 0; i < 200; ++i) frame();
  const UiDrawCommand* label = nullptr;
  int buttonSize = 0;
  auto& after = e->createObject("After").addComponent<GuiAfter>();
  after.script = [&](Gui& g) {
    // The loop keeps the last text command. The pointer leads into the draw list, so the label is
    // examined inside the script, before a later pass can change that list.
    for (auto& c : g.drawList().commands())
      if (c.kind == UiDrawCommand::Kind::Text) label = &c;
    buttonSize = g.skin().button.fontSize;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "60 fps");
    EXPECT_EQ(label->fontSize, 64);
    EXPECT_EQ(label->anchor, TextAnchor::LowerRight);
    EXPECT_EQ(label->color, (Rgba{0, 0, 0.5f, 1}));
  };
  frame();
  EXPECT_EQ(buttonSize, 67);
  EXPECT_EQ(fpsText(1 / 62.5f), "62 fps") << "halves go to the even neighbour";
}

TEST_F(Shell, HelpHidesAndShowsAgainWithH) {
  e->createObject("Help").addComponent<help>();
  std::vector<bool> shown;
  auto& after = e->createObject("After").addComponent<GuiAfter>();
  after.script = [&](Gui&) {
    auto t = texts();
    shown.push_back(std::find(t.begin(), t.end(), help::kText) != t.end());
  };
  frame();
  tap(KeyCode::H);
  tap(KeyCode::H);
  // One entry a frame: shown at first, hidden for both frames of the first tap, shown again for
  // both frames of the second.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true}));
}

TEST_F(Shell, SwitchesActOnTheReleaseOfFOrPadButtonNineOrThree) {
  Object& text = e->createObject("Text");
  Object& sound = e->createObject("Sound");
  Object& extra = e->createObject("S2");
  auto& first = addSwitch("EBFPS");
  first.textO = &text;
  first.Sound = &sound;
  first.S2 = &extra;
  // The first frame brings the objects to the switch's start state, with the text off and the
  // sound on.
  frame();
  EXPECT_FALSE(text.activeSelf());
  EXPECT_TRUE(sound.activeSelf());
  e->input().setKey(KeyCode::F, true);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_FALSE(text.activeSelf()) << "held, not yet let go";
  e->input().setKey(KeyCode::F, false);
  frame();
  EXPECT_TRUE(text.activeSelf());
  EXPECT_FALSE(sound.activeSelf());
  EXPECT_TRUE(extra.activeSelf());
  auto& second = addSwitch("EBFPS2");
  second.textO = &text;
  second.Sound = &sound;
  second.S2 = &extra;
  // Both switches point at the same three objects, so the first is turned off to leave the release
  // to the second alone.
  first.setEnabled(false);
  tap(KeyCode::JoystickButton3);
  EXPECT_FALSE(text.activeSelf());
  EXPECT_TRUE(sound.activeSelf());
  EXPECT_FALSE(extra.activeSelf());
}

TEST_F(Shell, QuitKeysQuitOnThePressOnly) {
  for (KeyCode k : {KeyCode::Escape, KeyCode::JoystickButton1}) {
    SCOPED_TRACE(std::string(keyName(k)));
    // A new engine for each key, so no quit request carries over from the key before.
    TestEngine t;
    registerShellTypes(t->types());
    // The key goes down a frame before APQ exists, so the component first sees a held key and not
    // a new press.
    t->input().setKey(k, true);
    t->runFrame(0.02f);
    auto& quit = t->createObject("Quit").addComponent<APQ>();
    t->runFrame(0.02f);
    EXPECT_FALSE(t->quitRequested()) << "held from before";
    t->input().setKey(k, false);
    t->runFrame(0.02f);
    EXPECT_FALSE(t->quitRequested()) << "let go";
    t->input().setKey(k, true);
    t->runFrame(0.02f);
    EXPECT_TRUE(t->quitRequested());
    (void)quit;
  }
}

}  // namespace
}  // namespace skidpad::test
