// Registration of the animation triggers, timers and destroyers.
#pragma once

#include "core/registry/type_registry.h"

namespace skidpad {

// Registers Anim … Anim6, DGOOT2 … DGOOT9, destroyAfter, time and DemoScene.
void registerAnimationEffectTypes(TypeRegistry& r);

}  // namespace skidpad
