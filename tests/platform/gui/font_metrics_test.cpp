// Headless GUI with the real font: installing the presentation without a
// window gives layout the game font's metrics, and a button laid out with
// them is clicked through injected input.
#include "core/ui/gui.h"
#include "core/ui/ui_system.h"
#include "platform/presentation.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

class QualityRow : public Component {
 public:
  std::vector<Rect> rects;
  int clicked = -1;
  void onGui() override {
    Gui& g = Gui::of(engine());
    g.beginHorizontal();
    for (int n : {18, 18, 12}) g.layoutLabel(std::string(static_cast<std::size_t>(n), ' '));
    g.skin().button.fontSize = static_cast<int>(g.screenWidth() * 0.035);
    for (int i = 0; i < 3; ++i)
      if (g.layoutButton(i == 0 ? "Fastest" : i == 1 ? "Fast" : "Simple")) clicked = i;
    g.endHorizontal();
    rects = g.controlRects();
  }
};

TEST(HeadlessGui, RealFontMetricsPlaceTheButtonsAndAClickLandsOnOne) {
  TestEngine e(SKIDPAD_SOURCE_DIR "/assets");
  installPresentation(*e, PresentationOptions{});
  const TextMetrics& m = UiSystem::of(*e).metrics();
  Vec2 spaces = m.measure(std::string(18, ' '), 14);
  EXPECT_GT(spaces.x, 20);
  EXPECT_LT(m.measure("Fast", 44).x, m.measure("Fastest", 44).x);

  auto& row = e->createObject("Quality").addComponent<QualityRow>();
  e->runFrame(1 / 60.0f);
  ASSERT_EQ(row.rects.size(), 6u);
  Rect fast = row.rects[4];
  EXPECT_GT(fast.x, row.rects[3].right());
  EXPECT_NEAR(fast.height, 44 + 12, 1);  // 1280 * 0.035 = 44 px text plus padding

  e->input().setPointer({fast.x + 5, fast.y + 5, 0});
  e->input().setPointerButton(0, true);
  e->runFrame(1 / 60.0f);
  e->input().setPointerButton(0, false);
  e->runFrame(1 / 60.0f);
  EXPECT_EQ(row.clicked, 1);
}

}  // namespace
}  // namespace skidpad::test
