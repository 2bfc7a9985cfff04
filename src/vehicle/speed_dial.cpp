// SpeedC: the current needle and the angle it shows for a speed.
#include "vehicle/speed_dial.h"

#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/transform.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void SpeedC::describe(TypeBuilder<SpeedC>& b) {
  b.classValue("minAngle", &Shared::minAngle)
      .classValue("maxAngle", &Shared::maxAngle)
      .classValue("thisSpeedo", &Shared::thisSpeedo);
}

void SpeedC::beforeFirstFrame() { engine().shared<Shared>().thisSpeedo = Ref<SpeedC>(this); }

void SpeedC::ShowSpeed(Engine& engine, float speed, float min, float max) {
  Shared& s = engine.shared<Shared>();
  SpeedC* needle = s.thisSpeedo.get();
  if (!needle) return;
  // inverseLerp gives 0 for an empty range and clamps to 0..1.
  const float t = inverseLerp(min, max, speed);
  const float angle = s.minAngle + (s.maxAngle - s.minAngle) * t;
  needle->transform().setEulerAngles(Vec3{0, 0, angle});
}

}  // namespace skidpad
