// Ray: a half-line from an origin along a unit direction, as cameras cast them.
#pragma once

#include "core/math/vec3.h"

namespace skidpad {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length

  // The point `distance` metres along the ray.
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace skidpad
