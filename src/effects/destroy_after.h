// destroyAfter: removes its own scene object once it has counted `destroyTime`
// seconds of game time (skid-mark sections carry one).
#pragma once

#include "core/object/component.h"

namespace skidpad {

class destroyAfter : public Component {
 public:
  // Seconds after which the object goes.
  float destroyTime = 5.0f;

  // Counts the frame's (scaled) step, so a paused game stops the count.
  void onFrame() override;

  static void describe(TypeBuilder<destroyAfter>& b);

 private:
  float timer = 0;
};

}  // namespace skidpad
