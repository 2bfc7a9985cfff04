// How render state that components keep as working state shows in run
// reports: a particle emitter's emission switch, as whether it is on.
#pragma once

#include "core/registry/field_codec.h"
#include "core/render/particle_system.h"

namespace skidpad {

template <>
struct FieldCodec<EmissionSwitch> : ReportOnlyCodec {
  static nlohmann::json read(const EmissionSwitch& e) { return e.enabled(); }
};

}  // namespace skidpad
