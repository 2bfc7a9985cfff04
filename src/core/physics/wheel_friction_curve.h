// WheelFrictionCurve: how much grip a tyre has, as a multiple of its load,
// for a given slip speed of its contact patch (m/s). Below `extremumSlip` the
// tyre holds with up to `extremumValue`; once it slides faster the grip falls
// linearly to `asymptoteValue` at `asymptoteSlip` and stays there. Scene files
// write it as an object with any of the five keys.
#pragma once

#include "core/registry/field_codec_fwd.h"

namespace skidpad {

struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // Grip coefficient at a slip speed (its sign is ignored).
  float evaluate(float slip) const;
  // An empty string when usable, else what is wrong.
  std::string check() const;
};

template <>
struct FieldCodec<WheelFrictionCurve> {
  static constexpr bool isReference = false;
  static std::string expects() {
    return "an object with extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness";
  }
  static void load(WheelFrictionCurve& v, const nlohmann::json& j, ReferenceResolver& r);
  static nlohmann::json read(const WheelFrictionCurve& v);
};

}  // namespace skidpad
