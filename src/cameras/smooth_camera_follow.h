// SmoothCameraFollow: a third-person camera for the networked mode. It keeps
// its object at `distance` horizontally from the followed object and `height`
// above it with damped motion, faces it, and tilts up when the object rises
// above a line on the screen. Holding "Fire2" swings it behind the object
// until its heading is within 3 degrees of the object's. The followed object
// is class-wide (one per engine); the networked local player sets it.
#pragma once

#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"
#include "core/physics/layer_mask.h"

#include <cstdint>

namespace skidpad {

class SmoothCameraFollow final : public Component {
 public:
  // The class-wide values, one set per engine.
  struct Shared {
    Ref<Transform> target;
  };

  float distance = 4.0f;
  float height = 1.0f;
  float smoothLag = 0.2f;
  float maxSpeed = 10.0f;
  float snapLag = 0.3f;
  float clampHeadPositionScreenSpace = 0.75f;

  void afterFrame() override;

  // Sets the class-wide `target` of `engine`.
  static void SetTarget(Engine& engine, Transform* t);
  static Ref<Transform>& target(Engine& engine) { return engine.shared<Shared>().target; }
  Vec3 GetCenterOffset() const { return centerOffset; }

  static void describe(TypeBuilder<SmoothCameraFollow>& b);

 private:
  void Apply();
  void ApplySnapping(Vec3 targetCenter);
  void ApplyPositionDamping(Vec3 targetCenter);
  Vec3 AdjustLineOfSight(Vec3 newPosition, Vec3 target);
  void SetUpRotation(Vec3 centerPos);
  static float AngleDistance(float a, float b);

  uint32_t lineOfSightMask = 0;
  Vec3 centerOffset;
  bool isSnapping = false;
  Vec3 velocity;
  float targetHeight = 100000.0f;

  friend struct SmoothCameraFollowProbe;
};

}  // namespace skidpad
