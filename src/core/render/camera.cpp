// Camera lookup and the rays through screen and viewport points.
#include "core/render/camera.h"

#include "core/engine/engine.h"
#include "core/math/scalar.h"
#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/render/render_world.h"
#include "core/render/screen.h"

#include <cmath>

namespace skidpad {

// Walks the cameras in the order they were enabled, so if two tagged ones are enabled, the one
// enabled first is returned.
Camera* Camera::main(Engine& engine) {
  for (Camera* c : RenderWorld::of(engine).cameras.items())
    if (c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::rendering(Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : RenderWorld::of(engine).cameras.items()) {
    // Both comparisons need a strict gain to replace the current best, so on a full tie the camera
    // enabled earlier stays. With depths 0, 1 and 1, where only the third is tagged, the second
    // replaces the first by depth and the third then wins by its tag.
    if (!best || c->depth > best->depth ||
        (c->depth == best->depth && c->object().compareTag("MainCamera") && !best->object().compareTag("MainCamera")))
      best = c;
  }
  return best;
}

float Camera::aspect() const { return Screen::of(engine()).aspect(); }

Ray Camera::viewportPointToRay(Vec3 p) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  // Maps 0..1 to -1..1 and scales it to the view's half extents at distance 1. With a 60 degree
  // field of view and aspect 2, the point (1, 0.5) becomes about (1.155, 0, 1). The z of p is not
  // used.
  Vec3 local{(2 * p.x - 1) * tanHalf * aspect(), (2 * p.y - 1) * tanHalf, 1};
  Transform& t = transform();
  Quat r = t.rotation();
  // Since local.z is 1, multiplying by nearClipPlane puts the origin exactly on the near plane.
  return {t.position() + r * (local * nearClipPlane), (r * local).normalized()};
}

Ray Camera::screenPointToRay(Vec3 p) const {
  const Screen& s = Screen::of(engine());
  // Pixel rows count downwards and viewport y upwards, hence the flip: row 270 of 1080 gives y
  // 0.75.
  return viewportPointToRay({p.x / static_cast<float>(s.width), 1 - p.y / static_cast<float>(s.height), 0});
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 local = transform().rotation().inverse() * (world - transform().position());
  float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  // A point level with the camera would divide by almost zero, so it reports the centre. Behind
  // the camera z is negative and x and y come out mirrored, so check z before using them.
  if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
  return {0.5f + local.x / (local.z * tanHalf * aspect()) * 0.5f, 0.5f + local.y / (local.z * tanHalf) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Screen& s = Screen::of(engine());
  Vec3 v = worldToViewportPoint(world);
  return {v.x * static_cast<float>(s.width), (1 - v.y) * static_cast<float>(s.height), v.z};
}

void Camera::onEnable() { RenderWorld::of(engine()).cameras.add(this); }
void Camera::onDisable() { RenderWorld::of(engine()).cameras.remove(this); }

void Camera::describe(TypeBuilder<Camera>& b) {
  b.field("fieldOfView", &Camera::fieldOfView).range(1, 179);
  b.field("nearClipPlane", &Camera::nearClipPlane).range(0.001);
  b.field("farClipPlane", &Camera::farClipPlane).range(0.01);
  b.field("depth", &Camera::depth);
  b.field("skybox", &Camera::skybox);
  b.field("backgroundColor", &Camera::backgroundColor);
}

void Camera::placedFrom(const Transform& body, bool rigid) {
  placedFrom_ = &body;
  placedRigid_ = rigid;
  placedFrame_ = engine().clock().frameCount;
}

const Transform* Camera::placedFromBody(bool& rigid) const {
  // The frame stamp makes the note expire by itself. On this path `rigid` is left as the caller
  // set it.
  if (placedFrame_ != engine().clock().frameCount) return nullptr;
  rigid = placedRigid_;
  return placedFrom_;
}

}  // namespace skidpad
