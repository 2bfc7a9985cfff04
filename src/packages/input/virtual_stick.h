// VirtualStick: an on-screen thumb stick. A finger or the mouse held on it
// deflects the two named virtual axes by its offset from the stick's centre
// (right and up positive, at most 1); letting go returns both to 0.
#pragma once

#include "core/ui/ui_element.h"

namespace skidpad {

class VirtualStick : public UiElement {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Deflections shorter than this (0..1) read as 0.
  float deadZone = 0.1f;

  Vec3 deflection() const { return deflection_; }

  bool interactive() const override { return true; }
  void draw(UiDrawList& out, const TextMetrics& metrics) const override;
  void pointerDown(int pointer, Vec3 position) override { pointerDrag(pointer, position); }
  void pointerDrag(int pointer, Vec3 position) override;
  void pointerUp(int pointer, Vec3 position, bool inside) override;
  void onDisable() override;

  static void describe(TypeBuilder<VirtualStick>& b);

 private:
  void feed(Vec3 d);
  Vec3 deflection_;
};

}  // namespace skidpad
