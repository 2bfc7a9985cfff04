// HeightFieldCollider: a static terrain of `columns` × `rows` height samples
// spread evenly over `size.x` × `size.z` metres from the object's origin along
// +x and +z; each sample (0..1, row after row) is scaled by `size.y`.
#pragma once

#include "core/math.h"
#include "core/physics/collider.h"

#include <vector>

namespace skidpad {

class HeightFieldCollider : public Collider {
 public:
  static void describe(TypeBuilder<HeightFieldCollider>& b);
  std::string checkSettings() const override;

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Vec3 size() const { return size_; }
  // Sample of column x and row z is heights()[z * columns() + x].
  const std::vector<float>& heights() const { return heights_; }
  void setHeights(int columns, int rows, Vec3 size, std::vector<float> heights);

 private:
  int columns_ = 2;
  int rows_ = 2;
  Vec3 size_ = {100, 10, 100};
  std::vector<float> heights_ = {0, 0, 0, 0};
};

}  // namespace skidpad
