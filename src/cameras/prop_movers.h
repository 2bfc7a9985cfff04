// Small components that turn or move props each frame: a billboard facing the
// main camera (faceCamera), a fixed Euler spin per frame (Rotate), a steady
// climb (SMM), an object that keeps looking at a target (CameraTarget) and a
// slow turn about the vertical axis (GRCamRotate).
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/ref.h"

namespace skidpad {

class faceCamera final : public Component {
 public:
  void onFrame() override;
};

// The step is per frame, not per second, so the spin rate follows the frame rate.
class Rotate final : public Component {
 public:
  Vec3 speed;

  void onFrame() override;
  static void describe(TypeBuilder<Rotate>& b);
};

class SMM final : public Component {
 public:
  // Metres per second upwards.
  float verticalSpeed = 0;

  void onFrame() override;
  static void describe(TypeBuilder<SMM>& b);
};

class CameraTarget final : public Component {
 public:
  Ref<Transform> m_TargetOffset;

  void afterFrame() override;
  static void describe(TypeBuilder<CameraTarget>& b);
};

// Turns 0.3 degrees a frame.
class GRCamRotate final : public Component {
 public:
  void onFrame() override;
};

}  // namespace skidpad
