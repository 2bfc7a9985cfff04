// VirtualButton: an on-screen button that holds a named virtual button
// ("Jump", "C", "reset") while a finger or the mouse is down on it, or, with
// `axis` set, holds that virtual axis at `axisValue` (arrow buttons: -1 for
// left, 1 for right).
#pragma once

#include "core/math/rgba.h"
#include "core/ui/ui_element.h"

namespace skidpad {

class VirtualButton : public UiElement {
 public:
  std::string button;
  std::string axis;
  float axisValue = 1;
  std::string text;
  int fontSize = 20;
  Rgba color{1, 1, 1, 0.3f};

  bool held() const { return held_; }

  bool interactive() const override { return true; }
  void draw(UiDrawList& out, const TextMetrics& metrics) const override;
  void pointerDown(int pointer, Vec3 position) override;
  void pointerUp(int pointer, Vec3 position, bool inside) override;
  void onDisable() override;

  static void describe(TypeBuilder<VirtualButton>& b);

 private:
  void setHeld(bool on);
  bool held_ = false;
};

}  // namespace skidpad
