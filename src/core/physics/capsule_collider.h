// CapsuleCollider: a capsule of `radius` and total `height` (caps included)
// along the local axis `direction` (0 = x, 1 = y, 2 = z), centred on `center`.
#pragma once

#include "core/math.h"
#include "core/physics/collider.h"

namespace skidpad {

class CapsuleCollider : public Collider {
 public:
  static void describe(TypeBuilder<CapsuleCollider>& b);
  std::string checkSettings() const override;

  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  void setDirection(int axis);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace skidpad
