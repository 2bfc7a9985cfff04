// HeightFieldCollider: replacing the samples and checking their count.
#include "core/physics/height_field_collider.h"

#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"

namespace skidpad {

// Checks a terrain's grid, extents and samples, returning the first problem found as text or an
// empty string. Replacing the data does not run these checks; it only stores the values and
// reports the change.
std::string HeightFieldCollider::checkSettings() const {
  if (columns_ < 2 || rows_ < 2) return "columns and rows must be at least 2";
  // Three columns and two rows need 6 samples. Widening before multiplying keeps large counts from
  // overflowing int.
  if (heights_.size() != static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_))
    return "heights must hold columns × rows = " + std::to_string(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) + " samples, not " +
           std::to_string(heights_.size());
  // Written as negated comparisons so that NaN fails too; size.y need only be finite, so a flat or
  // negative height scale passes.
  if (!(size_.x > 0) || !(size_.z > 0) || !std::isfinite(size_.y)) return "size.x and size.z must be above 0";
  // Beyond this a terrain's spacing and extents overflow inside the physics.
  constexpr float kMaxSize = 1e6f;
  if (size_.x > kMaxSize || size_.z > kMaxSize || std::fabs(size_.y) > kMaxSize)
    return "size must be at most 1,000,000 metres on each axis";
  for (float h : heights_)
    if (!std::isfinite(h)) return "heights must be finite";
  if (Rigidbody* body = attachedRigidbody(); body && !body->isKinematic())
    return "a HeightFieldCollider cannot move with a non-kinematic Rigidbody";
  return {};
}

// All four values are in place before the single report, so the world is not notified while counts
// and samples disagree.
void HeightFieldCollider::setHeights(int columns, int rows, Vec3 size, std::vector<float> heights) {
  columns_ = columns;
  rows_ = rows;
  size_ = size;
  heights_ = std::move(heights);
  shapeChanged();
}

void HeightFieldCollider::describe(TypeBuilder<HeightFieldCollider>& b) {
  describeCommon(b);
  b.field("columns", &HeightFieldCollider::columns_).range(2.0);
  b.field("rows", &HeightFieldCollider::rows_).range(2.0);
  b.field("size", &HeightFieldCollider::size_);
  b.field("heights", &HeightFieldCollider::heights_);
}

}  // namespace skidpad
