// Mat4 arithmetic and the camera matrices.
#include "platform/render/mat4.h"

#include "core/math/scalar.h"

#include <cmath>

namespace skidpad {

// Builds and combines the matrices that carry model space to world, eye and clip space. Vectors
// are columns, so in `A * B` the right-hand matrix acts first, as in projection * view * model. A
// new Mat4 starts as the identity and most builders here set just the cells that differ from it,
// while `perspective` has to zero it first. Normals go through `normalMatrix` instead, since a
// non-uniform scale would tilt them.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

// Takes the point's w as 1, so column 3 adds the translation. The bottom row is ignored and there
// is no divide by w, so the result suits affine matrices such as `trs` and `view`, not a
// perspective one.
Vec3 Mat4::transformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out column 3, so translation has no effect; scale still changes the length.
Vec3 Mat4::transformDirection(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion of the general 4x4 inverse.
  const float* a = m.data();
  float inv[16];
  // The flat index order suits row-major and column-major storage alike, because the inverse of a
  // transpose is the transpose of the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Row 0 of the cofactor table times column 0 of the matrix gives the determinant.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix with almost no volume yields the identity rather than infinities: a scale of 0 on one
  // axis gives det 0 and lands here, while a uniform scale of 0.001 gives 1e-9 and is inverted.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[static_cast<std::size_t>(i)] = inv[i] / det;
  return r;
}

Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
  // Each column of T * R * S is a scaled axis after rotation, so three rotated vectors replace two
  // matrix products.
  Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
  Mat4 r;
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  r.at(0, 3) = p.x, r.at(1, 3) = p.y, r.at(2, 3) = p.z;
  return r;
}

Mat4 Mat4::view(Vec3 p, Quat q) {
  Vec3 right = q * Vec3::right(), up = q * Vec3::up(), fwd = q * Vec3::forward();
  Mat4 r;
  // The rows are the eye's axes, which inverts a pure rotation by transposing it. An unrotated eye
  // at z = -5 gets -dot(fwd, p) = 5, so the world origin lies 5 ahead.
  r.at(0, 0) = right.x, r.at(0, 1) = right.y, r.at(0, 2) = right.z, r.at(0, 3) = -dot(right, p);
  r.at(1, 0) = up.x, r.at(1, 1) = up.y, r.at(1, 2) = up.z, r.at(1, 3) = -dot(up, p);
  r.at(2, 0) = fwd.x, r.at(2, 1) = fwd.y, r.at(2, 2) = fwd.z, r.at(2, 3) = -dot(fwd, p);
  return r;
}

Mat4 Mat4::perspective(float fovDeg, float aspect, float n, float f) {
  float t = std::tan(fovDeg * 0.5f * kDegToRad);
  Mat4 r;
  // Clears the identity's diagonal; a 1 left at (3, 3) would be added to w.
  r.m.fill(0);
  r.at(0, 0) = 1 / (t * aspect);
  r.at(1, 1) = 1 / t;
  // With n = 1 and f = 3 these two cells are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
  // gives (6 - 3) / 3 = 1. `n` and `f` must differ.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  // Makes w the eye-space z, positive ahead because the eye looks along +z.
  r.at(3, 2) = 1;
  return r;
}

Mat4 Mat4::orthographic(float hw, float hh, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 1 / hw;
  r.at(1, 1) = 1 / hh;
  // Linear in z, as w stays 1: n = 1 and f = 3 give scale 1 and offset -2, so 1 maps to -1 and 3
  // to 1.
  r.at(2, 2) = 2 / (f - n);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

std::array<float, 9> normalMatrix(Quat q, Vec3 s) {
  // A flattened axis gets 0 instead of an infinite reciprocal, which drops that part of the
  // normal.
  auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1 / v : 0.0f; };
  Vec3 x = q * Vec3{inv(s.x), 0, 0}, y = q * Vec3{0, inv(s.y), 0}, z = q * Vec3{0, 0, inv(s.z)};
  // Column by column, the order GLSL reads a mat3 in. The columns are not unit length, so the
  // transformed normals need normalizing.
  return {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
}

}  // namespace skidpad
