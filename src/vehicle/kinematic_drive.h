// drive: moves and turns its object straight from the virtual axes, without
// physics: "Vertical" along its own forward axis at 10 units a second,
// "Horizontal" about its own vertical axis at 100 degrees a second.
#pragma once

#include "core/object/component.h"

namespace skidpad {

class drive final : public Component {
 public:
  void onFrame() override;
  static void describe(TypeBuilder<drive>& b);

 private:
  float speed = 10;
  float rotationSpeed = 100;
};

}  // namespace skidpad
