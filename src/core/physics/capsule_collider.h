// CapsuleCollider: a capsule of `radius` and total `height` (caps included)
// along the local axis `direction` (0 = x, 1 = y, 2 = z), centred on `center`.
#pragma once

#include "core/physics/collider.h"

namespace skidpad {

class CapsuleCollider : public Collider {
 public:
  static void describe(TypeBuilder<CapsuleCollider>& b) {
    describeCommon(b);
    b.field("center", &CapsuleCollider::center_);
    b.field("radius", &CapsuleCollider::radius_).range(1e-4);
    b.field("height", &CapsuleCollider::height_).range(0.0);
    b.field("direction", &CapsuleCollider::direction_).range(0.0, 2.0);
  }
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
