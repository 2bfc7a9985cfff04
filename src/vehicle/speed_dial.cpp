// SpeedC: the current needle and the angle it shows for a speed.
#include "vehicle/speed_dial.h"

#include "core/engine/engine.h"
#include "core/math.h"
#include "core/object/transform.h"

namespace skidpad {

namespace {
SpeedC::Shared gShared;
}

SpeedC::Shared& SpeedC::shared(Engine&) { return gShared; }

void SpeedC::describe(TypeBuilder<SpeedC>& b) {
  b.classValue("minAngle", &gShared.minAngle)
      .classValue("maxAngle", &gShared.maxAngle)
      .classValue("thisSpeedo", &gShared.thisSpeedo);
}

void SpeedC::beforeFirstFrame() { shared(engine()).thisSpeedo = Ref<SpeedC>(this); }

void SpeedC::ShowSpeed(Engine& engine, float speed, float min, float max) {
  Shared& s = shared(engine);
  SpeedC* needle = s.thisSpeedo.get();
  if (!needle) return;
  // inverseLerp gives 0 for an empty range and clamps to 0..1.
  const float t = inverseLerp(min, max, speed);
  const float angle = s.minAngle + (s.maxAngle - s.minAngle) * t;
  needle->transform().setEulerAngles(Vec3{0, 0, angle});
}

}  // namespace skidpad
