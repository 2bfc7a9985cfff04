// GearBox: speed reading, gear scan, pitch and shift phase, dial needles.
#include "vehicle/gear_box.h"

#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/object.h"
#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"
#include "vehicle/wheel_car.h"

#include <cmath>

namespace skidpad {

void GearBox::describe(TypeBuilder<GearBox>& b) {
  b.field("car1", &GearBox::car1).accepts({b.row<CarCompanionKind>().car});
  b.field("pointerSpeed", &GearBox::pointerSpeed);
  b.field("pointerRPM", &GearBox::pointerRPM);
  b.field("maxPitch", &GearBox::maxPitch);
  b.field("totalSteps", &GearBox::totalSteps);
  b.field("currentPitch", &GearBox::currentPitch);
  b.state("procentPitch", &GearBox::procentPitch);
  b.state("timeToShift", &GearBox::timeToShift);
  b.field("speed", &GearBox::speed);
  b.field("shiftinGear", &GearBox::shiftinGear);
  b.state("currentGear", &GearBox::currentGear);
}

float GearBox::ProcentOfValue(float firstValue, float secondValue) {
  float share = firstValue / (secondValue / 100);
  // A band of zero width has no share to speak of.
  if (!std::isfinite(share)) return 0;
  return static_cast<float>(truncToInt(share));
}

void GearBox::onFrame() {
  Rigidbody* rb = object().getComponent<Rigidbody>();
  speed = rb ? rb->velocity().magnitude() * kMsToKmh : 0;
}

void GearBox::onPhysicsStep() {
  if (!car1 || !car1->controlled) return;
  procentPitch = (maxPitch - 1) / 100;
  Transmission();
  if (pointerSpeed) pointerSpeed->transform().setLocalRotation(Quat::euler(-0.9f * std::fabs(speed), -90, 0));
  if (pointerRPM) pointerRPM->transform().setLocalRotation(Quat::euler((currentPitch - 1) * -70, -90, 0));
}

// The scans only look at bands that exist: at or above the last threshold the
// car stays in the top band (pitch at maxPitch) and no change starts there, and
// a table of fewer than two thresholds has no bands at all.
void GearBox::Transmission() {
  const int n = static_cast<int>(totalSteps.size());
  auto step = [this](int k) { return totalSteps[static_cast<std::size_t>(k)]; };
  bool shiftPhase = false;
  if (engine().input().getAxis("Vertical") > 0) {
    if (shiftinGear) {
      shiftPhase = true;
    } else {
      bool passedTop = false;
      float progress = 0;
      float band = 0;
      for (int i = 1; i - 1 < n; ++i) {
        if (i - 1 == currentGear && currentGear + 2 < n && speed >= step(currentGear + 1)) passedTop = true;
        if (i >= n) break;
        progress = speed - step(i - 1);
        band = step(i) - step(i - 1);
        if (speed < step(i)) break;
      }
      float percent = ProcentOfValue(progress, band);
      currentPitch = lerp(currentPitch, procentPitch * percent + 1, 0.1f);
      if (currentPitch > maxPitch) currentPitch = maxPitch;
      timeToShift = 0;
      if (passedTop) {
        shiftinGear = true;
        shiftPhase = true;
      }
    }
  } else {
    currentPitch = lerp(currentPitch, 1, 0.05f);
    for (int i = 1; i < n; ++i) {
      currentGear = i - 1;
      if (speed < step(i)) break;
    }
    shiftPhase = shiftinGear;
  }
  if (shiftPhase) {
    currentPitch = lerp(currentPitch, 1, 0.01f);
    timeToShift = timeToShift + engine().clock().deltaTime;
    if (timeToShift > 0.5f) {
      shiftinGear = false;
      currentGear = currentGear + 1;
    }
  }
  if (currentPitch < 1) currentPitch = 1;
}

}  // namespace skidpad
