// Test helpers that compare vectors, rotations and angles within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "core/math.h"

namespace skidpad::test {

inline ::testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
      std::fabs(actual.z - expected.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not near (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ")";
}

// Unit quaternions q and -q are the same rotation.
inline ::testing::AssertionResult sameRotation(const Quat& actual, const Quat& expected, float tol = 1e-6f) {
  float d = dot(actual, expected);
  if (std::fabs(dot(actual, actual) - 1.0f) <= 1e-5f && 1.0f - std::fabs(d) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                       << actual.w << ") is not the rotation (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

// Angles in degrees that are equal up to whole turns.
inline ::testing::AssertionResult angleNear(float actual, float expected, float tol = 1e-3f) {
  double d = std::remainder(static_cast<double>(actual) - expected, 360.0);
  if (std::fabs(d) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not the angle " << expected;
}

}  // namespace skidpad::test
