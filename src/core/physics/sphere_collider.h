// SphereCollider: a sphere of `radius` centred on `center`, in the object's local space.
#pragma once

#include "core/math.h"
#include "core/physics/collider.h"

namespace skidpad {

class SphereCollider : public Collider {
 public:
  static void describe(TypeBuilder<SphereCollider>& b);
  std::string checkSettings() const override;

  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  float radius() const { return radius_; }
  void setRadius(float r);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

}  // namespace skidpad
