// WheelFrictionCurve: grip by slip speed, and its scene-file form.
#include "core/physics/wheel_friction_curve.h"

#include "core/physics/named_floats.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace skidpad {

// Turns a slip speed into a grip coefficient, and checks, loads and writes the curve's five
// numbers. load() edits a copy and assigns it only once check() passes, so a FieldError leaves the
// old curve unchanged.
float WheelFrictionCurve::evaluate(float slip) const {
  float s = std::fabs(slip);
  float grip;
  // With the default curve, a slip of 0.6 gives 1 - 0.5 * 0.2 / 0.4 = 0.75. When both slips are
  // equal, the first two branches cover every speed, so the division by their difference is not
  // reached.
  if (s <= extremumSlip)
    grip = extremumValue;
  else if (s >= asymptoteSlip)
    grip = asymptoteValue;
  else
    grip = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return grip * stiffness;
}

std::string WheelFrictionCurve::check() const {
  // NaN fails v >= 0; isfinite() is there for infinity.
  for (float v : {extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness})
    if (!(v >= 0) || !std::isfinite(v)) return "values must be finite and not negative";
  if (asymptoteSlip < extremumSlip) return "asymptoteSlip must not be below extremumSlip";
  return {};
}

void FieldCodec<WheelFrictionCurve>::load(WheelFrictionCurve& v, const nlohmann::json& j, ReferenceResolver&) {
  WheelFrictionCurve c = v;
  static const char* const names[] = {"extremumSlip", "extremumValue", "asymptoteSlip", "asymptoteValue",
                                      "stiffness"};
  // Must stay in the order of names, as the two are matched by index.
  float* const targets[] = {&c.extremumSlip, &c.extremumValue, &c.asymptoteSlip, &c.asymptoteValue, &c.stiffness};
  loadNamedFloats(j, names, targets, expects());
  if (std::string e = c.check(); !e.empty()) throw FieldError(e);
  v = c;
}

nlohmann::json FieldCodec<WheelFrictionCurve>::read(const WheelFrictionCurve& v) {
  return {{"extremumSlip", v.extremumSlip},
          {"extremumValue", v.extremumValue},
          {"asymptoteSlip", v.asymptoteSlip},
          {"asymptoteValue", v.asymptoteValue},
          {"stiffness", v.stiffness}};
}

}  // namespace skidpad
