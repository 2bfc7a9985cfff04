// Collider settings to Bullet shapes: boxes, spheres, capsules, triangle
// meshes and height fields, scaled by the collider object's world scale.
#include "platform/physics/shape_builder.h"

#include "core/physics/box_collider.h"
#include "core/physics/capsule_collider.h"
#include "core/physics/height_field_collider.h"
#include "core/physics/mesh_collider.h"
#include "core/physics/sphere_collider.h"
#include "platform/physics/bullet_convert.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace skidpad {

namespace {

// Turns a collider's settings and world scale into a BuiltShape: the Bullet shape, its offset from
// the object and, for convex shapes, a volume. buildShape() drops the signs of the scale and picks
// a builder by the collider's dynamic type. Mesh and height field shapes point into data held
// beside them in the BuiltShape, so that data must live as long as the shape. Both builders return
// without a shape when checkSettings() reports something.
constexpr float kPi = 3.14159265f;

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

BuiltShape box(const BoxCollider& c, Vec3 scale) {
  BuiltShape out;
  Vec3 half = skidpad::scale(absolute(c.size()), scale) * 0.5f;
  // Keeps a flat box from having zero thickness and zero volume: a size of 0 on one axis becomes a
  // half extent of 0.0005.
  half = {std::max(half.x, 5e-4f), std::max(half.y, 5e-4f), std::max(half.z, 5e-4f)};
  out.shape = std::make_unique<btBoxShape>(toBt(half));
  // Bullet keeps a collision margin inside boxes; small boxes get a smaller one.
  float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.02 gives a margin of 0.01. The box's outer size does not change,
  // as Bullet adjusts the inner extents to the margin.
  if (smallest < 0.08f) out.shape->setMargin(smallest * 0.5f);
  out.offset.setOrigin(toBt(skidpad::scale(c.center(), scale)));
  out.volume = 8 * half.x * half.y * half.z;
  return out;
}

BuiltShape sphere(const SphereCollider& c, Vec3 scale) {
  BuiltShape out;
  // A Bullet sphere has one radius, so the largest scale decides: radius 0.5 at scale (1, 2, 1)
  // becomes 1.
  float r = c.radius() * std::max({scale.x, scale.y, scale.z});
  out.shape = std::make_unique<btSphereShape>(r);
  out.offset.setOrigin(toBt(skidpad::scale(c.center(), scale)));
  out.volume = 4.0f / 3.0f * kPi * r * r * r;
  return out;
}

BuiltShape capsule(const CapsuleCollider& c, Vec3 scale) {
  BuiltShape out;
  int axis = std::clamp(c.direction(), 0, 2);
  float s[3] = {scale.x, scale.y, scale.z};
  float across = axis == 0 ? std::max(s[1], s[2]) : axis == 1 ? std::max(s[0], s[2]) : std::max(s[0], s[1]);
  float r = c.radius() * across;
  // height includes both caps, while Bullet wants only the part between them: height 2 and radius
  // 0.5 at unit scale leave 1. If the caps need more than the height, the result is a sphere of
  // radius r.
  float cylinder = std::max(0.0f, c.height() * s[axis] - 2 * r);
  if (axis == 0)
    out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (axis == 1)
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  else
    out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  out.offset.setOrigin(toBt(skidpad::scale(c.center(), scale)));
  // The cylinder plus two half spheres, with kPi * r * r taken out of both terms.
  out.volume = kPi * r * r * (cylinder + 4.0f / 3.0f * r);
  return out;
}

BuiltShape mesh(const MeshCollider& c, Vec3 scale) {
  BuiltShape out;
  out.convex = false;
  const auto& v = c.vertices();
  const auto& t = c.triangles();
  if (t.empty() || !c.checkSettings().empty()) return out;
  out.mesh = std::make_unique<btTriangleMesh>(true, false);
  out.mesh->preallocateIndices(static_cast<int>(t.size()));
  auto at = [&](int i) { return toBt(skidpad::scale(v[static_cast<std::size_t>(i)], scale)); };
  // The scale goes into the vertices themselves. Indices left over after the last full triple are
  // ignored, and the final false adds vertices without searching for duplicates.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) out.mesh->addTriangle(at(t[i]), at(t[i + 1]), at(t[i + 2]), false);
  // The bounding tree is built in this constructor, so all triangles must have been added before.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true, true);
  return out;
}

BuiltShape heightField(const HeightFieldCollider& c, Vec3 scale) {
  BuiltShape out;
  out.convex = false;
  if (!c.checkSettings().empty()) return out;
  Vec3 size = c.size();
  out.heights.reserve(c.heights().size());
  for (float h : c.heights()) out.heights.push_back(h * size.y);
  auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
  float minH = *lo, maxH = *hi;
  // Bullet keeps the pointer to the heights and does not copy them, so the vector must be full by
  // now and must not reallocate later. The 1 makes y the up axis.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(c.columns(), c.rows(), out.heights.data(), minH, maxH, 1,
                                                           false);
  // Samples sit on cell corners, so 5 columns across a size of 100 make 4 cells of 25. y stays 1
  // because the heights already include size.y.
  btVector3 cell(size.x / static_cast<float>(c.columns() - 1), 1, size.z / static_cast<float>(c.rows() - 1));
  shape->setLocalScaling(cell * toBt(scale));
  // Bullet centres a height field on its bounds; ours starts at the object's origin.
  out.offset.setOrigin(toBt(skidpad::scale({size.x * 0.5f, (minH + maxH) * 0.5f, size.z * 0.5f}, scale)));
  out.shape = std::move(shape);
  return out;
}

}  // namespace

BuiltShape buildShape(const Collider& collider, Vec3 scale) {
  scale = absolute(scale);
  if (auto* b = dynamic_cast<const BoxCollider*>(&collider)) return box(*b, scale);
  if (auto* s = dynamic_cast<const SphereCollider*>(&collider)) return sphere(*s, scale);
  if (auto* c = dynamic_cast<const CapsuleCollider*>(&collider)) return capsule(*c, scale);
  if (auto* m = dynamic_cast<const MeshCollider*>(&collider)) return mesh(*m, scale);
  if (auto* h = dynamic_cast<const HeightFieldCollider*>(&collider)) return heightField(*h, scale);
  return {};
}

// A collider type that buildShape() has no builder for also counts as convex here.
bool isConvexCollider(const Collider& collider) {
  return dynamic_cast<const MeshCollider*>(&collider) == nullptr &&
         dynamic_cast<const HeightFieldCollider*>(&collider) == nullptr;
}

}  // namespace skidpad
