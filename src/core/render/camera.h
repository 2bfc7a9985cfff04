// Camera: a perspective view from its object's transform, looking along the
// object's forward axis. The main camera is the enabled camera on the object
// tagged "MainCamera". Rays through screen points (pixels from the top left)
// and viewport points (0..1, y up from the bottom) need only the transform and
// the screen size, so they work in headless runs too.
#pragma once

#include "core/math/rgba.h"
#include "core/object/component.h"
#include "core/render/ray.h"

#include <cstdint>

namespace skidpad {

class Transform;

class Camera : public Component {
 public:
  // Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Of several enabled cameras the one with the highest depth is drawn.
  float depth = 0;
  // Sky gradient when true; otherwise the plain background colour.
  bool skybox = true;
  Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The enabled camera on the first live object tagged "MainCamera", or nullptr.
  static Camera* main(Engine& engine);
  // The camera that the renderer draws: the enabled one with the highest depth,
  // the main camera winning ties; nullptr when none is enabled.
  static Camera* rendering(Engine& engine);

  // Width over height of the engine's screen.
  float aspect() const;
  // A ray from the near plane through a screen point in pixels from the top left.
  Ray screenPointToRay(Vec3 screenPoint) const;
  // A ray from the near plane through a viewport point: (0, 0) bottom left,
  // (1, 1) top right.
  Ray viewportPointToRay(Vec3 viewportPoint) const;
  // Where a world point lands in the viewport; z is its distance in front of the camera.
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 worldToScreenPoint(Vec3 world) const;

  // A rig that placed this camera from a rigid body's pose this frame names
  // the body, so that the camera is drawn moved with the body's interpolation:
  // `rigid` for a rig riding on the body (position and rotation), otherwise
  // the position only (a camera that follows from behind).
  void placedFrom(const Transform& body, bool rigid);
  // The body named this frame, or nullptr.
  const Transform* placedFromBody(bool& rigid) const;

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Camera>& b);

 private:
  // Compared, never followed: the body may be gone by the next frame.
  const Transform* placedFrom_ = nullptr;
  bool placedRigid_ = false;
  int64_t placedFrame_ = -1;
};

}  // namespace skidpad
