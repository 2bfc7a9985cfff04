// Transform: world poses are composed from the parent chain on demand.
#include "core/object/transform.h"

#include "core/engine/engine.h"
#include "core/object/object.h"

#include <algorithm>

namespace skidpad {

// Stores each pose relative to its parent and works out world values by walking up the parent
// chain on every read, so nothing cached can go stale. World setters convert their argument to
// local terms and hand it to the local setters, which flag the whole subtree as changed.
// Re-parenting edits the links on both sides, then tells the owning object so that its activation
// can follow.
LifeToken* lifeTokenOf(const Transform& t) { return t.object().lifeToken(); }

// Only the step from unchanged to changed queues a reporting transform, so several moves between
// two clears add one entry. The flag starts out true, so nothing is queued before the first
// clearChanged(). Children are visited even when this flag was already set, because theirs may
// have been cleared separately.
void Transform::markChanged() {
  if (!changed_ && reportsMoves_) object_.engine().movedTransforms().emplace_back(this);
  changed_ = true;
  for (Transform* c : children_) c->markChanged();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markChanged();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q;
  markChanged();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markChanged();
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? (parent_->rotation().inverse() * q).normalized() : q); }

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 p) const { return position() + rotation() * scale(lossyScale(), p); }

// Undoes transformPoint in reverse order: translation, rotation, then scale. With position x = 10,
// no rotation and scale 2, world x = 14 gives (14 - 10) / 2 = 2. An axis with zero scale yields 0
// rather than a division by zero.
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  Vec3 local = rotation().inverse() * (p - position());
  Vec3 s = lossyScale();
  auto divide = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
  return {divide(local.x, s.x), divide(local.y, s.y), divide(local.z, s.z)};
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
  Quat turn = Quat::euler(eulerDeg);
  // A turn multiplied on the right acts about the object's own axes; on the left it acts about the
  // world axes, so that case goes through the world rotation.
  if (space == Space::Self)
    setLocalRotation((localRotation_ * turn).normalized());
  else
    setRotation((turn * rotation()).normalized());
}

void Transform::rotate(Vec3 axis, float deg, Space space) {
  Quat turn = Quat::angleAxis(deg, axis);
  if (space == Space::Self)
    setLocalRotation((localRotation_ * turn).normalized());
  else
    setRotation((turn * rotation()).normalized());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() > 0) setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  // Parenting to itself or a descendant would close a loop, and the walks up the parent chain
  // would never end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(*this))) return;
  // Read before the links change, since these values depend on the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // World scale 6 under a parent scaled by 2 becomes local scale 3. Where the parent's scale is
    // 0, the world value is kept as the local one.
    auto divide = [](float v, float by) { return by == 0 ? v : v / by; };
    localScale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y), divide(worldScale.z, ps.z)};
  }
  // Needed even when the local pose is kept, because the new parent alone can move the object in
  // the world.
  markChanged();
  object_.parentChanged();
}

// Empty and "." segments are skipped, so an empty path returns this transform. Each step takes the
// first live child of that name and never goes back to try a later sibling with the same name.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->object().name() == name && c->object().alive()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Also true when `ancestor` is this transform itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace skidpad
