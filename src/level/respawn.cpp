// respawn: the respawn pose, death, checkpoints and the goal's scene change.
#include "level/respawn.h"

#include "core/animation/animator.h"
#include "core/engine/engine.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/registry/type_registry.h"
#include "core/scene/scene_manager.h"

#include <algorithm>

namespace skidpad {

// Tracks where the car returns to and reacts to the tags of the volumes it enters. The start pose
// is saved before the first frame, checkpoints overwrite it and die puts it back, while reachGoal
// schedules nextLevel.
void respawn::describe(TypeBuilder<respawn>& b) {
  b.classValue("levelMenuMo", &Shared::levelMenuMo)
      .state("startPos", &respawn::startPos)
      .state("startRot", &respawn::startRot);
}

void respawn::beforeFirstFrame() {
  startPos = transform().position();
  startRot = transform().rotation();
}

void respawn::onTriggerEnter(Collider& col) {
  Object& volume = col.object();
  if (volume.compareTag("death")) {
    die();
  } else if (volume.compareTag("checkpoint")) {
    startPos = volume.transform().position();
    startRot = volume.transform().rotation();
    // Comes after the pose is copied, as the volume is the source of it.
    engine().destroy(volume);
  } else if (volume.compareTag("goal")) {
    reachGoal(volume);
  }
}

void respawn::die() {
  transform().setPosition(startPos);
  transform().setRotation(startRot);
  if (auto* animator = object().getComponent<Animator>()) animator->play("LOSE00");
  if (auto* body = object().getComponent<Rigidbody>()) {
    // Without this the car would keep its old motion after being moved back.
    body->setVelocity(Vec3(0, 0, 0));
    body->setAngularVelocity(Vec3(0, 0, 0));
  }
}

void respawn::reachGoal(Object& goal) {
  // Drops references whose goal is gone, so the list holds just those still awaiting removal.
  std::erase_if(reachedGoals_, [](const Ref<Object>& g) { return !g; });
  if (std::any_of(reachedGoals_.begin(), reachedGoals_.end(), [&](const Ref<Object>& g) { return g == &goal; }))
    return;
  reachedGoals_.emplace_back(&goal);
  engine().destroy(goal);
  if (auto* animator = object().getComponent<Animator>()) animator->play("WIN00");
  schedule(kGoalDelay, [this] { nextLevel(); });
}

void respawn::nextLevel() {
  int32_t& levelMenuMo = engine().shared<Shared>().levelMenuMo;
  levelMenuMo = levelMenuMo + 1;
  // Starting from 0, the first goal gives 1; the next gives 2, which wraps to 0.
  if (levelMenuMo > 1) levelMenuMo = 0;
  engine().scenes().loadScene(levelMenuMo);
}

}  // namespace skidpad
