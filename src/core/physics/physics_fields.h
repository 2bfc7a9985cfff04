// How the physics records that components keep as working state show in run
// reports: a wheel's ground contact and a ray-cast hit.
#pragma once

#include "core/physics/collider.h"
#include "core/physics/raycast_hit.h"
#include "core/physics/wheel_hit.h"
#include "core/registry/field_codec.h"

namespace skidpad {

template <>
struct FieldCodec<WheelHit> : ReportOnlyCodec {
  static nlohmann::json read(const WheelHit& h) {
    return {{"point", FieldCodec<Vec3>::read(h.point)},
            {"force", h.force},
            {"forwardSlip", h.forwardSlip},
            {"sidewaysSlip", h.sidewaysSlip},
            {"collider", FieldCodec<Ref<Collider>>::read(h.collider)}};
  }
};

template <>
struct FieldCodec<RaycastHit> : ReportOnlyCodec {
  static nlohmann::json read(const RaycastHit& v) {
    const Collider* c = v.collider.get();
    return {{"point", FieldCodec<Vec3>::read(v.point)},
            {"normal", FieldCodec<Vec3>::read(v.normal)},
            {"distance", v.distance},
            {"collider", c ? nlohmann::json(c->object().path()) : nlohmann::json(nullptr)}};
  }
};

}  // namespace skidpad
