// CollisionProxy: what a Bullet collision object stands for, kept in its user
// pointer so ray casts, wheel casts and trigger reports find the colliders.
#pragma once

#include <vector>

namespace skidpad {

class BulletBody;
class Collider;

struct CollisionProxy {
  enum class Kind {
    Body,       // a rigid body; its solid colliders are the children of a compound shape
    Static,     // one collider that stands still (or is moved by its transform)
    Satellite,  // one collider (trigger or mesh) carried along by a rigid body
  };
  Kind kind = Kind::Static;
  // The body the object belongs to or moves with (Body, Satellite).
  BulletBody* body = nullptr;
  // The collider of a Static or Satellite object.
  Collider* collider = nullptr;
  // The colliders of a Body object, in the order of its compound's children.
  const std::vector<Collider*>* children = nullptr;

  // The collider at a compound child index (ignored for single colliders).
  Collider* colliderAt(int childIndex) const {
    if (kind != Kind::Body) return collider;
    if (!children || childIndex < 0 || childIndex >= static_cast<int>(children->size())) return nullptr;
    return (*children)[static_cast<std::size_t>(childIndex)];
  }
};

}  // namespace skidpad
