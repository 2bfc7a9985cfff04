// MouseFinger: the left mouse button as a touch.
#include "packages/input/mouse_finger.h"

#include "core/engine/engine.h"

namespace skidpad {

void MouseFinger::onFrame() {
  Input& in = engine().input();
  const Vec3 at = in.pointerPosition();
  bool realFinger = false;
  for (const Touch& t : in.touches()) realFinger = realFinger || t.id != kFingerId;
  const bool held = in.getMouseButton(0) && !realFinger;
  if (held) {
    // Fed as moved every frame; the input reports stationary while the pointer keeps still.
    in.setTouch(kFingerId, at, down_ ? TouchPhase::Moved : TouchPhase::Began);
  } else if (down_) {
    in.setTouch(kFingerId, at, TouchPhase::Ended);
  }
  down_ = held;
}

void MouseFinger::onDisable() {
  if (down_) engine().input().setTouch(kFingerId, engine().input().pointerPosition(), TouchPhase::Ended);
  down_ = false;
}

}  // namespace skidpad
