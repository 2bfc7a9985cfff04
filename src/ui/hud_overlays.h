// HUD overlays: EBFPS and EBFPS2 switch three objects when the F key or the
// game pad's button 9 or 3 is released (EBFPS shows the text, EBFPS2 hides it);
// GGFS shows the smoothed frame rate in the lower right corner; help shows
// the keyboard controls until H hides them; TakeScreenshot saves
// screenshotN.png on F9, N the first number whose file does not exist.
#pragma once

#include "core/object/component.h"
#include "core/object/object.h"
#include "core/object/ref.h"

#include <array>
#include <string>

namespace skidpad {

// What a switch does: whether it hides the text before the first frame, and
// whether a release shows or hides it.
struct HudSwitchKind {
  const char* type;
  bool hidesAtStart;
  bool showsOnRelease;
};

inline constexpr std::array<HudSwitchKind, 2> kHudSwitches{{
    {"EBFPS", true, true},
    {"EBFPS2", false, false},
}};

// Whether the F key or game-pad button 9 or 3 was released this frame.
bool hudSwitchReleased(Engine& engine);
// Shown: textO on, Sound off, S2 on; hidden: the reverse.
void setHudSwitchState(Object* textO, Object* Sound, Object* S2, bool shown);

class HudSwitch : public Component {
 public:
  Ref<Object> textO;
  Ref<Object> Sound;
  Ref<Object> S2;

  void beforeFirstFrame() override {
    if (row<HudSwitchKind>().hidesAtStart) setHudSwitchState(textO.get(), Sound.get(), S2.get(), false);
  }
  void onFrame() override {
    if (hudSwitchReleased(engine()))
      setHudSwitchState(textO.get(), Sound.get(), S2.get(), row<HudSwitchKind>().showsOnRelease);
  }

  static void describe(TypeBuilder<HudSwitch>& b);
};

class GGFS : public Component {
 public:
  void onFrame() override;
  void onGui() override;

  static void describe(TypeBuilder<GGFS>& b);

 private:
  float deltaTime = 0;
};

// The frame-rate label's text: "60 fps" (nearest whole number, halves to even).
std::string fpsText(float deltaTime);

class help : public Component {
 public:
  static constexpr const char* kText =
      "Press 'C' to switch cameras \nPress 'H' to hide help\nfor driving switch button 'controlled' \n on the car script ";

  void onFrame() override;
  void onGui() override;

  static void describe(TypeBuilder<help>& b);

 private:
  bool hide = false;
};

class TakeScreenshot : public Component {
 public:
  void onFrame() override;

  static void describe(TypeBuilder<TakeScreenshot>& b);

 private:
  int32_t screenshotCount = 0;
};

}  // namespace skidpad
