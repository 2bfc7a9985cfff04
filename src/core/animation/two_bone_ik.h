// Analytic two-bone IK: bends a limb of three joints (shoulder, elbow, hand or
// hip, knee, foot) so that its tip reaches a goal, in the plane that holds the
// goal and the bend direction.
#pragma once

#include "core/object/transform.h"

namespace skidpad {

// Turns `root` and `mid` so that `tip` moves the fraction `weight` (0..1) of
// the way from where it is to `goal`. A goal out of reach leaves the limb
// straight, pointing at it; one too close folds the limb as far as its bone
// lengths allow. The middle joint bends towards its current side, turned
// towards `hint` by `hintWeight` (0..1). `mid` must be a descendant of
// `root` and `tip` of `mid`; bone lengths do not change. Weight 0 changes nothing.
void solveTwoBoneIk(Transform& root, Transform& mid, Transform& tip, Vec3 goal, float weight, Vec3 hint,
                    float hintWeight);

}  // namespace skidpad
