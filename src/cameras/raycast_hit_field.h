// How a ray-cast hit record kept by a camera shows in run reports: point,
// normal, distance and the path of the hit collider's object. It is working
// state, never a scene setting.
#pragma once

#include "core/physics/raycast_hit.h"
#include "core/registry/field_codec.h"

namespace skidpad {

template <>
struct FieldCodec<RaycastHit> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a ray-cast hit (not settable)"; }
  static void load(RaycastHit&, const nlohmann::json&, ReferenceResolver&) {
    throw FieldError("a ray-cast hit is working state, not a scene setting");
  }
  static nlohmann::json read(const RaycastHit& v) {
    const Collider* c = v.collider.get();
    return {{"point", FieldCodec<Vec3>::read(v.point)},
            {"normal", FieldCodec<Vec3>::read(v.normal)},
            {"distance", v.distance},
            {"collider", c ? nlohmann::json(c->object().path()) : nlohmann::json(nullptr)}};
  }
};

}  // namespace skidpad
