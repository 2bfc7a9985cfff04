// Poses on the wire in 13 bytes: the position in steps of 1/64 m (3 signed
// 16-bit integers, so within 512 m of the origin; further is clamped) and
// the rotation as its three smallest quaternion components in signed 16-bit
// steps, after one byte naming the largest one (whose sign is made positive).
#pragma once

#include "core/math/quat.h"
#include "core/math/vec3.h"
#include "core/net/net_reader.h"
#include "core/net/net_writer.h"

namespace skidpad {

struct Pose {
  Vec3 position;
  Quat rotation;
};

inline constexpr float kPoseUnitsPerMetre = 64.0f;

void writePose(NetWriter& w, const Pose& pose);
// Throws NetReadError on a bad largest-component byte.
Pose readPose(NetReader& r);

}  // namespace skidpad
