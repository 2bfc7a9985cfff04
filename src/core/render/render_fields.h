// How render state that components keep as working state shows in run
// reports: a particle emitter's emission switch, as whether it is on, and a
// 2D vector (screen-space pairs such as a look-around's angles), as [x, y].
#pragma once

#include "core/registry/field_codec.h"
#include "core/render/particle_system.h"
#include "core/render/vec2.h"

namespace skidpad {

template <>
struct FieldCodec<EmissionSwitch> : ReportOnlyCodec {
  static nlohmann::json read(const EmissionSwitch& e) { return e.enabled(); }
};

template <>
struct FieldCodec<Vec2> : ReportOnlyCodec {
  static nlohmann::json read(const Vec2& v) { return nlohmann::json::array({v.x, v.y}); }
};

}  // namespace skidpad
