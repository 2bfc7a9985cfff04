// HUD overlays: object switches, frame rate, help box, numbered screenshots.
#include "ui/hud_overlays.h"

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/render/screen_capture.h"
#include "core/ui/gui.h"
#include "ui/quality.h"

#include <cmath>

namespace skidpad {

// Holds the HUD's small tools, which poll input in onFrame and draw in onGui. Free functions carry
// the rules for the object switch and the frame-rate text. GGFS smooths the frame time in one step
// and prints it in the other, while the help box and screenshots keep a toggle and a counter
// between frames.
bool hudSwitchReleased(Engine& engine) {
  const Input& in = engine.input();
  return in.getKeyUp(KeyCode::F) || in.getKeyUp("joystick button 9") || in.getKeyUp("joystick button 3");
}

// Sound is switched opposite to the other two; a null object is skipped.
void setHudSwitchState(Object* textO, Object* Sound, Object* S2, bool shown) {
  if (textO) textO->setActive(shown);
  if (Sound) Sound->setActive(!shown);
  if (S2) S2->setActive(shown);
}

std::string fpsText(float deltaTime) {
  double fps = 1.0 / static_cast<double>(deltaTime);
  // A zero frame time gives infinity, which must not reach the integer conversion below.
  if (!std::isfinite(fps)) return "Infinity fps";
  return std::to_string(static_cast<long long>(std::nearbyint(fps))) + " fps";
}

// Moves a tenth of the way to the newest frame time: from 0.020 with a frame of 0.030 it becomes
// 0.021.
void GGFS::onFrame() { deltaTime += (engine().clock().deltaTime - deltaTime) * 0.1f; }

void GGFS::onGui() {
  Gui& gui = Gui::of(engine());
  int w = gui.screenWidth(), h = gui.screenHeight();
  GuiStyle style;
  style.alignment = TextAnchor::LowerRight;
  // Six percent of the height, cut to a whole number: 1080 gives 64.
  style.fontSize = static_cast<int>(static_cast<double>(h) * 0.06);
  style.textColor = Rgba{0, 0, 0.5f, 1};
  gui.label(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, fpsText(deltaTime), style);
  gui.skin().button.fontSize = skinButtonFontSize(w);
}

void help::onFrame() {
  if (engine().input().getKeyDown(KeyCode::H)) hide = !hide;
}

void help::onGui() {
  if (!hide) Gui::of(engine()).box(Rect{0, 0, 300, 80}, kText);
}

void TakeScreenshot::onFrame() {
  // The screenshot key is the engine's "Screenshot" button, F9 unless the player rebinds it.
  if (!engine().input().getButtonDown("Screenshot")) return;
  std::string name;
  // Counts up before testing and skips names already taken: from 0, with screenshot1.png present,
  // it picks screenshot2.png.
  do {
    ++screenshotCount;
    name = "screenshot" + std::to_string(screenshotCount) + ".png";
  } while (ScreenCapture::fileExists(name));
  ScreenCapture::of(engine()).captureScreenshot(name);
}

void HudSwitch::describe(TypeBuilder<HudSwitch>& b) {
  b.field("textO", &HudSwitch::textO).field("Sound", &HudSwitch::Sound).field("S2", &HudSwitch::S2);
}

void GGFS::describe(TypeBuilder<GGFS>& b) { b.state("deltaTime", &GGFS::deltaTime); }

void help::describe(TypeBuilder<help>& b) { b.state("hide", &help::hide); }

void TakeScreenshot::describe(TypeBuilder<TakeScreenshot>& b) { b.state("screenshotCount", &TakeScreenshot::screenshotCount); }

}  // namespace skidpad
