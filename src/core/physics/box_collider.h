// BoxCollider: a box of `size` centred on `center`, in the object's local space.
#pragma once

#include "core/math.h"
#include "core/physics/collider.h"

namespace skidpad {

class BoxCollider : public Collider {
 public:
  static void describe(TypeBuilder<BoxCollider>& b);
  std::string checkSettings() const override;

  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);

 private:
  Vec3 center_;
  Vec3 size_ = Vec3::one();
};

}  // namespace skidpad
