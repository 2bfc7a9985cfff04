// time: rewinds the legacy animation state "Button" to its start before the
// first frame.
#pragma once

#include "core/animation/animation.h"
#include "core/object/component.h"

namespace skidpad {

class time : public Component {
 public:
  // Holds the state "Button".
  Ref<Animation> anim;

  void beforeFirstFrame() override;

  static void describe(TypeBuilder<time>& b);
};

}  // namespace skidpad
