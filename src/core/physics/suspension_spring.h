// SuspensionSpring: a wheel's spring (N/m), damper (N·s/m) and rest point.
// `targetPosition` is where the wheel rests along its travel: 0 fully
// compressed, 1 fully extended. Scene files write it as an object with any of
// the three keys.
#pragma once

#include "core/registry/field_codec_fwd.h"

namespace skidpad {

struct SuspensionSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;

  // An empty string when usable, else what is wrong.
  std::string check() const;
};

template <>
struct FieldCodec<SuspensionSpring> {
  static constexpr bool isReference = false;
  static std::string expects() { return "an object with spring, damper, targetPosition"; }
  static void load(SuspensionSpring& v, const nlohmann::json& j, ReferenceResolver& r);
  static nlohmann::json read(const SuspensionSpring& v);
};

}  // namespace skidpad
