// The animation module: per-frame stepping of animators and legacy animations,
// and their registration.
#include "core/animation/animation_module.h"

#include "core/animation/animation.h"
#include "core/animation/animator.h"
#include "core/engine/engine.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene.h"
#include "core/scene/scene_manager.h"

#include <algorithm>
#include <memory>

namespace skidpad {
namespace {

// Keeps two lists of component pointers without duplicates and steps their members on each ikPass.
// The constructor fills the lists from the open scenes; after that they change through track and
// untrack, which Animator calls from onEnable and onDisable. The lists do not own the components,
// so a component must be untracked before it is destroyed.
template <class T>
void addOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

AnimationModule::AnimationModule(Engine& engine) : engine_(engine) {
  // An animator enabled before the module exists finds no module in its onEnable, so this scan is
  // what picks it up.
  for (auto& scene : engine_.scenes().openScenes())
    for (auto& object : scene->objects()) {
      for (Animator* a : object->getComponents<Animator>())
        if (a->isActiveAndEnabled()) track(*a);
      for (Animation* a : object->getComponents<Animation>())
        if (a->isActiveAndEnabled()) track(*a);
    }
}

void AnimationModule::ikPass() {
  // Nothing here calls back into components, so the lists stay as they are.
  const float dt = engine_.clock().deltaTime;
  for (Animator* a : animators_) {
    a->advance(dt);
    // Has to run in the frame that set the goals, since a goal stamped with another frame reads as
    // weight 0.
    a->solveIk();
  }
  for (Animation* a : animations_) a->advance(dt);
}

void AnimationModule::track(Animator& animator) { addOnce(animators_, animator); }
void AnimationModule::untrack(Animator& animator) { std::erase(animators_, &animator); }
void AnimationModule::track(Animation& animation) { addOnce(animations_, animation); }
void AnimationModule::untrack(Animation& animation) { std::erase(animations_, &animation); }

void registerAnimationTypes(TypeRegistry& registry) {
  registry.add<Animator>("Animator");
  registry.add<Animation>("Animation");
}

void installAnimation(Engine& engine) {
  // Two modules over the same scenes would each advance the same animators, doubling their speed.
  if (!engine.module<AnimationModule>()) engine.addModule(std::make_unique<AnimationModule>(engine));
}

}  // namespace skidpad
