// AvatarGoal and AvatarHint: the limb ends an animator's IK pass can pin to a
// goal, and the middle joints it can bend towards a hint. Goal i and hint i
// belong to the same limb.
#pragma once

namespace skidpad {

enum class AvatarGoal { LeftHand, RightHand, LeftFoot, RightFoot };
enum class AvatarHint { LeftElbow, RightElbow, LeftKnee, RightKnee };

inline constexpr int kAvatarLimbCount = 4;

}  // namespace skidpad
