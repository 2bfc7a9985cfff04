// Registration of the animation triggers, timers and destroyers.
#pragma once

namespace skidpad {

class TypeRegistry;

// Registers Anim … Anim6, DGOOT2 … DGOOT9, destroyAfter, time and DemoScene.
void registerAnimationEffectTypes(TypeRegistry& r);

}  // namespace skidpad
