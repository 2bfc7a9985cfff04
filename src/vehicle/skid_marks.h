// SkidMarks: watches one physics wheel of the controlled car. While the wheel
// skids it lays a mark on the ground, one quad section ("Mark") per frame, each
// joined to the previous one and gone 5 s later, and keeps the tyre smoke on.
// Sharp drops of the wheel's contact force become suspension bumps with a
// volume and a pitch for the car audio.
//
// One class under two names, each with where it reads the throttle: skidMarks9
// (beside a car9, virtual axis "Vertical") and skidMarks (beside a car, device
// axis "Vertical").
#pragma once

#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/component.h"
#include "core/object/object.h"
#include "core/physics/wheel_collider.h"
#include "core/physics/wheel_hit.h"
#include "core/render/material.h"
#include "core/render/particle_system.h"
#include "vehicle/wheel_car.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace skidpad {

// Where the spin-up test reads the throttle axis "Vertical".
enum class ThrottleInput { VirtualAxis, DeviceAxis };

// A skid-mark type: its name, the car it serves and where it reads the throttle.
struct SkidMarksKind {
  const char* type;
  const char* car;
  ThrottleInput throttle;
};
inline constexpr std::array<SkidMarksKind, 2> kSkidMarks{{
    {"skidMarks9", "car9", ThrottleInput::VirtualAxis},
    {"skidMarks", "car", ThrottleInput::DeviceAxis},
}};

// Bump strength 0..1 of a contact-force drop: 0 at `minForce` and below, 1 at
// `maxForce` and above, 0 when the two are equal.
inline float bumpStrength(float drop, float minForce, float maxForce) { return inverseLerp(minForce, maxForce, drop); }

// Creates one skid-mark section: an object "Mark" at the origin whose mesh is
// the quad `v` (world coordinates), drawn with `material` and removed after 5 s.
Object& createMarkSection(Engine& engine, const std::array<Vec3, 4>& v, const std::shared_ptr<Material>& material);

class SkidMarks : public Component {
 public:
  float bumpMinForce = 4000;
  float bumpMaxForse = 18000;

 private:
  float bumpMinVolume = 0.2f;
  float bumpMaxVolume = 0.6f;

 public:
  // The car; nothing happens while its `controlled` flag is false.
  Ref<WheelCar> car1;
  float minToSlip = 150;
  bool rear = false;
  float skidAt = 5.5f;
  // Half the width of the mark, metres.
  float markWidth = 0.2f;
  std::shared_ptr<Material> skidMaterial;
  Ref<Object> skidSmoke;
  // Absolute sideways slip of this frame (written here).
  float currentfrictionValue = 0;

 private:
  // 1 while a run of joined sections is under way.
  int32_t skidding = 0;
  // Far edge of the last section: its left and its right corner, world.
  std::array<Vec3, 2> lastPos{};
  WheelHit hit;
  // Contact force of the previous frame and its drop since then.
  float force = 0;
  float stress = 0;
  bool enableEmission = false;
  EmissionSwitch em;

 public:
  // Written here each frame for the car audio.
  bool skid = false;
  bool bump = false;
  float bumpPitch = 0;
  float bumpVolume = 0;

  void beforeFirstFrame() override {
    if (Object* smoke = skidSmoke.get())
      if (ParticleSystem* ps = smoke->getComponent<ParticleSystem>()) em = ps->emission();
  }

  void onFrame() override {
    if (!car1 || !car1->controlled) return;
    WheelCollider* wheel = object().getComponent<WheelCollider>();
    if (!wheel) return;
    wheel->getGroundHit(hit);
    currentfrictionValue = std::abs(hit.sidewaysSlip);
    stress = force - hit.force;
    force = hit.force;
    BumpPlay(stress);
    const float rpm = wheel->rpm();
    const bool skids = skidAt <= currentfrictionValue ||
                       (rpm < minToSlip && throttle() > 0 && rear && static_cast<bool>(hit.collider));
    if (skids) {
      SkidMesh();
      skid = true;
    } else {
      skidding = 0;
      skid = false;
    }
    enableEmission = skids;
    if (skidSmoke) em.setEnabled(enableEmission);
  }

  static void describe(TypeBuilder<SkidMarks>& b);

 private:
  float throttle() const {
    if (row<SkidMarksKind>().throttle == ThrottleInput::VirtualAxis)
      return engine().input().virtualAxis("Vertical");
    else
      return engine().input().getAxis("Vertical");
  }

  void BumpPlay(float SuspensionStress) {
    const float t = bumpStrength(SuspensionStress, bumpMinForce, bumpMaxForse);
    if (t > 0) {
      bumpPitch = t;
      bumpVolume = bumpMinVolume + (bumpMaxVolume - bumpMinVolume) * t;
      bump = true;
    } else {
      bump = false;
    }
  }

  // Lays this frame's section: zero length at the start of a run, else from
  // the previous section's far edge to the wheel's contact now.
  void SkidMesh() {
    const Vec3 p = hit.point;
    const Quat r = Quat::euler(transform().eulerAngles());
    const Vec3 left = p + r * Vec3(-markWidth, 0.01f, 0);
    const Vec3 right = p + r * Vec3(markWidth, 0.01f, 0);
    std::array<Vec3, 4> v;
    if (skidding == 0) {
      v = {right, left, left, right};
      skidding = 1;
    } else {
      v = {lastPos[1], lastPos[0], left, right};
    }
    lastPos = {left, right};
    createMarkSection(engine(), v, skidMaterial);
  }
};

}  // namespace skidpad
