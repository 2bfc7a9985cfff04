// MouseFinger: lets the mouse stand in for a finger on a desktop. While the
// left button is held (and no real finger touches the screen) it feeds a
// touch at the pointer, so screen-space controls that read touches, such as
// the pedal car's pedals, work with the mouse. Put it only in scenes whose
// UI buttons do not also take the mouse, or a click would count twice.
#pragma once

#include "core/object/component.h"

namespace skidpad {

class MouseFinger final : public Component {
 public:
  // Touch id of the mouse's finger, apart from the ids real fingers get.
  static constexpr int kFingerId = 900001;

  void onFrame() override;
  void onDisable() override;

 private:
  bool down_ = false;
};

}  // namespace skidpad
