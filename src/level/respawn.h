// respawn: checkpoints, death zones and the goal of a level. It sits on the
// player's car: a "checkpoint" volume moves the respawn pose to itself, a
// "death" volume puts the car back on that pose at rest, and a "goal" volume
// plays the win state and, two seconds of game time later, loads build index
// 1 or 0 in turn from a counter shared by every respawn.
#pragma once

#include "core/math.h"
#include "core/object/component.h"
#include "core/object/object.h"

#include <cstdint>
#include <vector>

namespace skidpad {

class respawn : public Component {
 public:
  // Class-wide values, per engine.
  struct Shared {
    // Build index of the scene the last goal loaded; survives scene loads.
    int32_t levelMenuMo = 0;
  };

  // Seconds of game time between reaching the goal and the scene change.
  static constexpr float kGoalDelay = 2.0f;

  void beforeFirstFrame() override;
  void onTriggerEnter(Collider& col) override;

  static void describe(TypeBuilder<respawn>& b);

 private:
  void nextLevel();
  void die();
  void reachGoal(Object& goal);

  Vec3 startPos;
  Quat startRot;
  // Goal volumes already reached whose removal is still pending, so that a
  // second collider of the car entering the same goal does not fire it again.
  std::vector<Ref<Object>> reachedGoals_;
};

}  // namespace skidpad
