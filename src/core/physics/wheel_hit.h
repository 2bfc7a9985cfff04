// WheelHit: a physics wheel's contact with the ground in the last physics step.
#pragma once

#include "core/math.h"
#include "core/object/ref.h"
#include "core/physics/collider.h"

namespace skidpad {

struct WheelHit {
  // Contact point and ground normal, world space.
  Vec3 point;
  Vec3 normal;
  // The tyre's rolling direction and its sideways direction on the ground.
  Vec3 forwardDir;
  Vec3 sidewaysDir;
  // Suspension force pressing the tyre on the ground, newtons.
  float force = 0;
  // Speed of the rim over the ground minus the ground speed along
  // forwardDir (m/s): positive while the wheel spins faster than it rolls.
  float forwardSlip = 0;
  // Sliding speed of the contact patch along sidewaysDir (m/s).
  float sidewaysSlip = 0;
  // The ground collider; empty in the air.
  Ref<Collider> collider;
};

}  // namespace skidpad
