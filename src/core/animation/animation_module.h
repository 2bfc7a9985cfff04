// AnimationModule: advances every enabled animator and legacy animation with
// the frame's game time, and solves the animators' IK right after the
// components' IK pass hooks. Installed once per engine by installAnimation;
// animators and animations join it when enabled and leave when disabled.
#pragma once

#include "core/engine/engine_module.h"

#include <vector>

namespace skidpad {

class Animation;
class Animator;
class Engine;
class TypeRegistry;

class AnimationModule : public EngineModule {
 public:
  // Picks up the animators and animations that are already enabled.
  explicit AnimationModule(Engine& engine);

  void ikPass() override;

  void track(Animator& animator);
  void untrack(Animator& animator);
  void track(Animation& animation);
  void untrack(Animation& animation);

 private:
  Engine& engine_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

// Registers "Animator" and "Animation".
void registerAnimationTypes(TypeRegistry& registry);
// Adds the animation module to the engine, once.
void installAnimation(Engine& engine);

}  // namespace skidpad
