// Building the Bullet collision shape of one collider at a given scale.
#pragma once

#include "core/math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace skidpad {

class Collider;

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  // Data that mesh and height-field shapes point into.
  std::unique_ptr<btTriangleMesh> mesh;
  std::vector<float> heights;
  // The shape's frame in its collider object's frame (unscaled).
  btTransform offset = btTransform::getIdentity();
  // Volume in cubic metres, for the centre of mass; 0 for meshes and height fields.
  float volume = 0;
  // Convex shapes can be part of a moving body's compound shape.
  bool convex = true;
};

// The shape of `collider` with its object's world scale; `shape` is empty
// when the collider has nothing to collide with (an empty mesh, bad settings).
BuiltShape buildShape(const Collider& collider, Vec3 scale);

// Whether a collider type builds a convex shape.
bool isConvexCollider(const Collider& collider);

}  // namespace skidpad
