// Pose quantisation for the wire.
#include "core/net/pose_codec.h"

#include <algorithm>
#include <cmath>

namespace skidpad {

namespace {

// Packs poses into fixed-size integers and back; writePose() and readPose() must agree on field
// order and scales. Only the largest quaternion component can exceed this bound in magnitude, so
// the other three use it as full scale.
constexpr float kSqrtHalf = 0.70710678f;

// Clamps before narrowing, so 600 m, which is 38400 steps, becomes 32767 instead of wrapping
// negative.
int16_t quantise(float v, float scale) {
  return static_cast<int16_t>(std::clamp(std::lround(v * scale), -32767L, 32767L));
}

}  // namespace

void writePose(NetWriter& w, const Pose& pose) {
  for (float v : {pose.position.x, pose.position.y, pose.position.z})
    w.writeU16(static_cast<uint16_t>(quantise(v, kPoseUnitsPerMetre)));
  Quat q = pose.rotation.normalized();
  float c[4] = {q.x, q.y, q.z, q.w};
  int largest = 0;
  for (int i = 1; i < 4; ++i)
    if (std::abs(c[i]) > std::abs(c[largest])) largest = i;
  // Negating all four components keeps the rotation, and lets the reader take the positive root.
  float sign = c[largest] < 0 ? -1.0f : 1.0f;
  w.writeU8(static_cast<uint8_t>(largest));
  for (int i = 0; i < 4; ++i)
    if (i != largest) w.writeU16(static_cast<uint16_t>(quantise(c[i] * sign, 32767.0f / kSqrtHalf)));
}

Pose readPose(NetReader& r) {
  Pose p;
  float pos[3];
  for (float& v : pos) v = static_cast<float>(static_cast<int16_t>(r.readU16())) / kPoseUnitsPerMetre;
  p.position = Vec3(pos[0], pos[1], pos[2]);
  uint8_t largest = r.readU8();
  if (largest > 3) throw NetReadError("bad rotation");
  float c[4];
  float sum = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    c[i] = static_cast<float>(static_cast<int16_t>(r.readU16())) * kSqrtHalf / 32767.0f;
    sum += c[i] * c[i];
  }
  // A unit quaternion gives a sum near 0.75 at most, but malformed input can reach about 1.5,
  // whose root would be NaN.
  c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
  p.rotation = Quat(c[0], c[1], c[2], c[3]).normalized();
  return p;
}

}  // namespace skidpad
