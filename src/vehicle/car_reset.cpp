// RE: the reset button and the distances to the safe points.
#include "vehicle/car_reset.h"

#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/transform.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void RE::onFrame() {
  if (engine().input().virtualButtonDown("reset")) ResetCar();
}

void RE::ResetCar() {
  const Vec3 here = transform().position();
  for (const Ref<Transform>& point : safePoints) {
    if (!point) continue;
    // Measured and not used: a reset leaves the car where it is.
    static_cast<void>(distance(here, point->position()));
  }
}

void RE::describe(TypeBuilder<RE>& b) { b.field("safePoints", &RE::safePoints); }

}  // namespace skidpad
