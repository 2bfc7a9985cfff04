// Conversions between the game's math types and Bullet's. Both use the same
// component order and the same rotation formulas, so values map one to one.
#pragma once

#include "core/math.h"

#include <btBulletDynamicsCommon.h>

namespace skidpad {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vec3 p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace skidpad
