// The immediate-mode GUI driven headless: buttons report a click in the frame
// of the release, a text field takes focus from a press and typed characters,
// and layout places controls by their text size.
#include "core/render/screen.h"
#include "core/ui/gui.h"
#include "core/ui/ui_system.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <functional>

namespace skidpad::test {
namespace {

// Runs a function in the GUI pass of each frame.
class GuiScript : public Component {
 public:
  // Empty until a test sets it, hence the check before the call. The tests capture their locals by
  // reference, so no frame may run after those locals are gone.
  std::function<void(Gui&)> script;
  void onGui() override {
    if (script) script(Gui::of(engine()));
  }
};

struct GuiFixture : ::testing::Test {
  // The engine is a member, so it is already built when this body runs. It owns the component, and
  // script is valid only as long as e is.
  GuiFixture() { script = &e->createObject("Hud").addComponent<GuiScript>(); }
  void frame() { e->runFrame(1 / 60.0f); }
  // Runs one frame with the button held; release() runs the next with it up, so a click takes two
  // frames.
  void press(Vec3 p) {
    e->input().setPointer(p);
    e->input().setPointerButton(0, true);
    frame();
  }
  void release() {
    e->input().setPointerButton(0, false);
    frame();
  }
  TestEngine e;
  GuiScript* script;
};

TEST_F(GuiFixture, ButtonIsClickedInTheFrameOfTheReleaseOverIt) {
  std::vector<bool> results;
  script->script = [&](Gui& g) { results.push_back(g.button({130, 680, 80, 30}, "Change")); };
  frame();
  press({150, 690, 0});
  release();
  frame();
  // The four entries are idle, press, release and idle: true comes once, on the release, not while
  // the button is held.
  EXPECT_EQ(results, (std::vector<bool>{false, false, true, false}));
}

TEST_F(GuiFixture, TextFieldTakesTypedTextOnlyWhileFocused) {
  std::string name = "player";
  // The field hands back the edited text and the caller must store it, or the typing would be lost
  // on the next frame.
  script->script = [&](Gui& g) { name = g.textField({25, 680, 100, 30}, name); };
  Gui& gui = Gui::of(*e);
  // Text typed without focus is dropped, not saved up: no "x" appears once the field has focus.
  gui.addTypedText("x");
  frame();
  EXPECT_EQ(name, "player");  // not focused yet
  press({30, 690, 0});
  release();
  // Characters apply in order: "s" gives "players", \b takes it back, and "2" gives "player2".
  gui.addTypedText("s\b2");
  frame();
  EXPECT_EQ(name, "player2");
  // The Backspace key also deletes, one character in this frame, and is let go before the next
  // frame.
  e->input().setKey(KeyCode::Backspace, true);
  frame();
  e->input().setKey(KeyCode::Backspace, false);
  EXPECT_EQ(name, "player");
  press({600, 300, 0});  // a press elsewhere takes the focus away
  release();
  gui.addTypedText("zz");
  frame();
  EXPECT_EQ(name, "player");
  EXPECT_FALSE(gui.hasFocus());
}

TEST_F(GuiFixture, HorizontalLayoutPlacesControlsLeftToRightByTheirTextWidth) {
  std::vector<Rect> rects;
  script->script = [&](Gui& g) {
    g.beginHorizontal();
    g.layoutLabel(std::string(18, ' '));
    g.layoutLabel(std::string(12, ' '));
    g.layoutButton("Good");
    g.endHorizontal();
    // The rectangles are copied during the pass, after the row is closed. The first control starts
    // at 4, and each next one 4 past the right edge of the one before.
    rects = g.controlRects();
  };
  frame();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].x, 4);
  EXPECT_EQ(rects[0].y, 4);
  EXPECT_GT(rects[0].width, rects[1].width);
  EXPECT_EQ(rects[1].x, rects[0].right() + 4);
  EXPECT_EQ(rects[2].x, rects[1].right() + 4);
}

TEST_F(GuiFixture, TheSkinIsSharedSoAButtonFontSizeSetOnceAppliesToLaterButtons) {
  Screen::of(*e) = {1920, 1080};
  float drawnSize = 0;
  auto& other = e->createObject("Menu").addComponent<GuiScript>();
  // 1920 * 0.035 is 67.2, which the cast cuts to 67. Hud's script has to run before Menu's in the
  // frame for Menu's button to be drawn at that size.
  script->script = [&](Gui& g) { g.skin().button.fontSize = static_cast<int>(g.screenWidth() * 0.035); };
  other.script = [&](Gui& g) {
    g.button({0, 0, 100, 30}, "A");
    // The command has to be read inside the pass, because the list is emptied when the frame ends.
    drawnSize = g.drawList().commands().back().fontSize;
  };
  frame();
  EXPECT_EQ(drawnSize, 67);
  EXPECT_EQ(Gui::of(*e).skin().button.fontSize, 67);
}

TEST_F(GuiFixture, LabelsKeepTheirStyleAndAreDroppedAtTheEndOfTheFrame) {
  GuiStyle style;
  style.alignment = TextAnchor::LowerRight;
  style.fontSize = 64;
  style.textColor = {0, 0, 0.5f, 1};
  script->script = [&](Gui& g) { g.label({0, 0, 1920, 1080}, "60 fps", style); };
  frame();
  EXPECT_TRUE(Gui::of(*e).drawList().commands().empty());
  script->script = [&](Gui& g) {
    g.label({0, 0, 1920, 1080}, "60 fps", style);
    const auto& c = g.drawList().commands().back();
    EXPECT_EQ(c.text, "60 fps");
    EXPECT_EQ(c.fontSize, 64);
    EXPECT_EQ(c.anchor, TextAnchor::LowerRight);
    EXPECT_EQ(c.color, (Rgba{0, 0, 0.5f, 1}));
  };
  // The expectations sit inside the script, so without this frame they would not run at all.
  frame();
}

}  // namespace
}  // namespace skidpad::test
