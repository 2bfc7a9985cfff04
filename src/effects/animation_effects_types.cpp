// Registration of the animation triggers, timers and destroyers.
#include "effects/animation_effects_types.h"

#include "effects/animation_start_zone.h"
#include "effects/demo_scene.h"
#include "effects/destroy_after.h"
#include "effects/time.h"
#include "effects/timed_destroyer.h"

namespace skidpad {

void registerAnimationEffectTypes(TypeRegistry& r) {
  r.add<Anim>("Anim");
  r.add<Anim2>("Anim2");
  r.add<Anim3>("Anim3");
  r.add<Anim4>("Anim4");
  r.add<Anim5>("Anim5");
  r.add<Anim6>("Anim6");
  r.add<DGOOT2>("DGOOT2");
  r.add<DGOOT3>("DGOOT3");
  r.add<DGOOT4NN>("DGOOT4NN");
  r.add<DGOOT7>("DGOOT7");
  r.add<DGOOT8>("DGOOT8");
  r.add<DGOOT9>("DGOOT9");
  r.add<destroyAfter>("destroyAfter");
  r.add<time>("time");
  r.add<DemoScene>("DemoScene");
}

}  // namespace skidpad
