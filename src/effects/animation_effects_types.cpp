// Registration of the animation triggers, timers and destroyers.
#include "effects/animation_effects_types.h"

#include "core/registry/type_registry.h"
#include "effects/animation_start_zone.h"
#include "effects/demo_scene.h"
#include "effects/destroy_after.h"
#include "effects/time.h"
#include "effects/timed_destroyer.h"

namespace skidpad {

// Shared behaviour is registered under several names: AnimationStartZone once for each entry of
// its name array, TimedDestroyer from a table whose rows give the type name through the lambda.
// The other classes get one name each.
void registerAnimationEffectTypes(TypeRegistry& r) {
  for (const char* name : kAnimationStartZones) r.add<AnimationStartZone>(name);
  addFamily<TimedDestroyer>(r, kTimedDestroyers, [](const TimedDestroyer::Kind& kind) { return kind.type; });
  r.add<destroyAfter>("destroyAfter");
  r.add<time>("time");
  r.add<DemoScene>("DemoScene");
}

}  // namespace skidpad
