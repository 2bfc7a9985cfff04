// Mat4: a column-major 4x4 float matrix for the GL renderer, with the
// left-handed (y up, z forward) view and projection matrices it needs.
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"

#include <array>

namespace skidpad {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
  const float* data() const { return m.data(); }

  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const;
  Mat4 inverse() const;

  // Translation, rotation and scale: T * R * S.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
  // World to the space of an eye at `position` with `rotation`, looking along its +z.
  static Mat4 view(Vec3 position, Quat rotation);
  // Perspective with a vertical field of view in degrees; depth near..far to -1..1.
  static Mat4 perspective(float fovDeg, float aspect, float near, float far);
  // Box from (-hw, -hh, near) to (hw, hh, far) onto the clip cube.
  static Mat4 orthographic(float halfWidth, float halfHeight, float near, float far);
};

// The 3x3 matrix that carries normals of a T * R * S model: R * S^-1.
std::array<float, 9> normalMatrix(Quat rotation, Vec3 scale);

}  // namespace skidpad
