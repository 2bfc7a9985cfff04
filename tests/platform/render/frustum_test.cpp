// Frustum: spheres against the planes of a camera's view-projection, and the
// bounds of a point set.
#include "platform/render/frustum.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// An eye at the origin looking along +z: 90 degrees, square, depth 1..100.
TEST(Frustum, SpheresOutsideAnyPlaneAreDroppedAndTouchingOnesKept) {
  const Frustum f(Mat4::perspective(90, 1, 1, 100) * Mat4::view({}, Quat::identity()));
  struct Case {
    Vec3 centre;
    float radius;
    bool expected;
  } cases[] = {
      {{0, 0, 50}, 1, true},       // straight ahead
      {{0, 0, -5}, 1, false},      // behind the eye
      {{0, 0, -5}, 6, true},       // behind, but reaching past the near plane
      {{0, 0, 120}, 5, false},     // beyond the far plane
      {{0, 0, 102}, 5, true},      // straddling it
      {{-30, 0, 10}, 5, false},    // left of the 45-degree side
      {{0, 13, 10}, 2.2f, true},   // just over the top side, reaching in
      {{0, 13, 10}, 2.0f, false},  // just over, not reaching
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.mayContain(c.centre, c.radius), c.expected) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
}

TEST(Frustum, BoundingSphereHoldsEveryPoint) {
  std::vector<Vec3> points{{-1, 0, 0}, {3, 2, 0}, {1, -2, 4}};
  BoundingSphere s = boundingSphere(points);
  for (Vec3 p : points) EXPECT_LE((p - s.centre).magnitude(), s.radius + 1e-5f);
  EXPECT_EQ(boundingSphere({}).radius, 0);
}

}  // namespace
}  // namespace skidpad::test
