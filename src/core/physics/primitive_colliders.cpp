// Box, sphere and capsule colliders: fields, setters and setting checks.
#include "core/physics/box_collider.h"
#include "core/physics/capsule_collider.h"
#include "core/physics/sphere_collider.h"
#include "core/registry/type_registry.h"

namespace skidpad {

namespace {

// Gives the box, sphere and capsule colliders their registered fields, setting checks and setters.
// Each describe() calls describeCommon() before adding the shape's own fields, and puts ranges on
// the single numbers. Vectors get no range there, so checkSettings() tests them, using this helper
// to refuse NaN and infinity. Setters store what they are given without a check, then call
// shapeChanged(), so the new value is already in place when that call runs.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BoxCollider::describe(TypeBuilder<BoxCollider>& b) {
  describeCommon(b);
  b.field("center", &BoxCollider::center_);
  b.field("size", &BoxCollider::size_);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& b) {
  describeCommon(b);
  b.field("center", &SphereCollider::center_);
  b.field("radius", &SphereCollider::radius_).range(1e-4);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& b) {
  describeCommon(b);
  b.field("center", &CapsuleCollider::center_);
  b.field("radius", &CapsuleCollider::radius_).range(1e-4);
  b.field("height", &CapsuleCollider::height_).range(0.0);
  b.field("direction", &CapsuleCollider::direction_).range(0.0, 2.0);
}

std::string BoxCollider::checkSettings() const {
  if (!finite(center_) || !finite(size_)) return "center and size must be finite";
  // Zero passes, so a flat box of (2, 0, 2) is accepted while (2, -1, 2) is refused. The finite
  // test has to come first: NaN < 0 is false, so NaN would get past this line.
  if (size_.x < 0 || size_.y < 0 || size_.z < 0) return "size must not be negative";
  return {};
}

void BoxCollider::setCenter(Vec3 c) {
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
  size_ = s;
  shapeChanged();
}

std::string SphereCollider::checkSettings() const {
  if (!finite(center_)) return "center must be finite";
  return {};
}

void SphereCollider::setCenter(Vec3 c) {
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

std::string CapsuleCollider::checkSettings() const {
  if (!finite(center_)) return "center must be finite";
  return {};
}

void CapsuleCollider::setCenter(Vec3 c) {
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = axis;
  shapeChanged();
}

}  // namespace skidpad
