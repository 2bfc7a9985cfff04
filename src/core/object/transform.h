// Transform: an object's place in the scene tree, with local and world
// position, rotation, Euler angles and scale.
#pragma once

#include "core/math.h"
#include "core/object/ref.h"

#include <string_view>
#include <vector>

namespace skidpad {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return object_; }

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // World pose.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  // World scale, ignoring any shear of rotated, non-uniformly scaled parents.
  Vec3 lossyScale() const;

  // The object's own axes in world space.
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  // Conversions between this transform's local space and world space.
  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

  // Moves along the object's own axes (Self) or the world axes.
  void translate(Vec3 delta, Space space = Space::Self);
  // Turns by Euler angles about the object's own axes (Self) or the world axes.
  void rotate(Vec3 eulerDeg, Space space = Space::Self);
  // Turns by `deg` degrees about `axis`.
  void rotate(Vec3 axis, float deg, Space space = Space::Self);
  // Turns the forward axis towards a world point.
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with `keepWorldPose` the world pose is kept, else the local one.
  void setParent(Transform* newParent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  // Descendant by a slash-separated path of names ("Body/Wheel FL"), or nullptr.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform& ancestor) const;

  // Set when this transform or an ancestor moved; cleared by whoever syncs from it.
  bool hasChanged() const { return changed_; }
  void clearChanged() { changed_ = false; }
  // From now on, each time the changed flag is set again after being cleared,
  // this transform joins the engine's movedTransforms(); the physics watches
  // its static colliders this way instead of looking at each one every step.
  void reportMoves() { reportsMoves_ = true; }

 private:
  friend class Engine;
  void markChanged();

  Object& object_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool changed_ = true;
  bool reportsMoves_ = false;
};

LifeToken* lifeTokenOf(const Transform& t);

}  // namespace skidpad
