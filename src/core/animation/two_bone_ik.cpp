// Two-bone IK by the law of cosines: place the middle joint, then turn each
// bone onto its new direction with the shortest rotation.
#include "core/animation/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace skidpad {
namespace {

constexpr float kMinBone = 1e-5f;

// The part of `v` square to the unit direction `axis`.
Vec3 squareTo(Vec3 v, Vec3 axis) { return v - axis * dot(v, axis); }

// Some unit direction square to the unit direction `axis`.
Vec3 anySquareTo(Vec3 axis) {
  Vec3 side = cross(axis, Vec3::up()).normalized();
  return side == Vec3::zero() ? cross(axis, Vec3::right()).normalized() : side;
}

}  // namespace

void solveTwoBoneIk(Transform& root, Transform& mid, Transform& tip, Vec3 goal, float weight, Vec3 hint,
                    float hintWeight) {
  weight = clamp01(weight);
  if (weight <= 0) return;
  const Vec3 a = root.position(), b = mid.position(), c = tip.position();
  const float upper = distance(a, b), lower = distance(b, c);
  if (upper < kMinBone || lower < kMinBone) return;

  const Vec3 target = lerp(c, goal, weight);
  Vec3 axis = (target - a).normalized();
  if (axis == Vec3::zero()) axis = (c - a).normalized();
  if (axis == Vec3::zero()) return;
  const float reach = clamp(distance(a, target), std::max(std::fabs(upper - lower), kMinBone), upper + lower);

  // Bend side: where the middle joint is now, turned towards the hint.
  const Vec3 current = squareTo(b - a, axis).normalized();
  Vec3 bend = lerp(current, squareTo(hint - a, axis).normalized(), clamp01(hintWeight)).normalized();
  if (bend == Vec3::zero()) bend = current;
  if (bend == Vec3::zero()) bend = anySquareTo(axis);

  const float cosRoot = clamp((upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.0f, 1.0f);
  const float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
  const Vec3 elbow = a + axis * (upper * cosRoot) + bend * (upper * sinRoot);
  const Vec3 end = a + axis * reach;

  root.setRotation((Quat::fromToRotation(b - a, elbow - a) * root.rotation()).normalized());
  const Vec3 placedMid = mid.position();
  mid.setRotation((Quat::fromToRotation(tip.position() - placedMid, end - placedMid) * mid.rotation()).normalized());
}

}  // namespace skidpad
