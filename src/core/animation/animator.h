// Animator: a model's animation controller — bool parameters by name, states
// played by name with their normalised time, and the IK pass that pins the
// limb ends to goals. The animation module advances enabled animators with
// the frame's game time and, after the components' IK pass hooks set the
// goals, bends each limb with two-bone IK. A disabled animator neither
// advances nor solves.
#pragma once

#include "core/animation/animation_clip.h"
#include "core/animation/avatar_goal.h"
#include "core/animation/parameter_map.h"
#include "core/math.h"
#include "core/object/component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

class Animator : public Component {
 public:
  // The states that can be played.
  std::vector<AnimationClip> states;
  // Bool parameters with their starting values; written by setBool.
  ParameterMap parameters;
  // The bones of each limb, root to tip; a limb with any bone unset has no IK.
  Ref<Transform> leftUpperArm, leftForearm, leftHand;
  Ref<Transform> rightUpperArm, rightForearm, rightHand;
  Ref<Transform> leftUpperLeg, leftLowerLeg, leftFoot;
  Ref<Transform> rightUpperLeg, rightLowerLeg, rightFoot;

  // Bool parameters; one never set reads false.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  // Plays the state from its beginning; an unknown state logs an error and
  // changes nothing.
  void play(const std::string& name);
  // The state playing, or "" before the first play.
  const std::string& currentState() const { return current_; }
  // Time in the current state over its length: stops at 1 for a state that
  // does not loop, and counts on (1 a round) for one that does.
  float normalizedTime() const;

  // IK goals and hints, for the frame in which they are set: set them in an
  // IK pass hook. Weights are limited to 0..1; those not set this frame read 0.
  void setIkPosition(AvatarGoal goal, Vec3 position);
  void setIkRotation(AvatarGoal goal, Quat rotation);
  void setIkPositionWeight(AvatarGoal goal, float weight);
  void setIkRotationWeight(AvatarGoal goal, float weight);
  void setIkHintPosition(AvatarHint hint, Vec3 position);
  void setIkHintPositionWeight(AvatarHint hint, float weight);
  Vec3 ikPosition(AvatarGoal goal) const { return goals_[index(goal)].position; }
  Quat ikRotation(AvatarGoal goal) const { return goals_[index(goal)].rotation; }
  float ikPositionWeight(AvatarGoal goal) const;
  float ikRotationWeight(AvatarGoal goal) const;
  Vec3 ikHintPosition(AvatarHint hint) const { return hints_[index(hint)].position; }
  float ikHintPositionWeight(AvatarHint hint) const;

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Animator>& b);

 private:
  friend class AnimationModule;

  struct Goal {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
    int64_t frame = -1;
  };
  struct Hint {
    Vec3 position;
    float weight = 0;
    int64_t frame = -1;
  };

  template <class E>
  static std::size_t index(E e) {
    return static_cast<std::size_t>(e);
  }
  int64_t frameNow() const;
  // The goal or hint for writing this frame: weights left from an earlier frame are dropped first.
  Goal& freshGoal(AvatarGoal goal);
  Hint& freshHint(AvatarHint hint);

  // Called by the animation module once a frame.
  void advance(float dt);
  void solveIk();

  std::string current_;
  float time_ = 0;
  std::array<Goal, kAvatarLimbCount> goals_{};
  std::array<Hint, kAvatarLimbCount> hints_{};
  // Local rotations of each limb's bones before its first solve, restored
  // before every solve so the pose does not drift.
  std::array<std::optional<std::array<Quat, 3>>, kAvatarLimbCount> restPose_{};
};

}  // namespace skidpad
