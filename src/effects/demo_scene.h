// DemoScene: two UI buttons that tilt the main camera to a pitch of 45 or 90
// degrees, keeping its yaw and roll.
#pragma once

#include "core/object/component.h"
#include "core/ui/ui_button.h"

namespace skidpad {

class DemoScene : public Component {
 public:
  Ref<UiButton> btn45;
  Ref<UiButton> btn90;

  // Takes the main camera of this moment and hooks both buttons to it.
  void beforeFirstFrame() override;

  static void describe(TypeBuilder<DemoScene>& b);

 private:
  // Sets the local pitch of `t` to `angle` degrees.
  void SetXRotation(Transform& t, float angle);
  // A click handler that tilts `camera` to `angle`, while both still exist.
  void listen(UiButton& button, Ref<Transform> camera, float angle);
};

}  // namespace skidpad
