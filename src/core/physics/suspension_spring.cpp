// SuspensionSpring: setting checks and its scene-file form.
#include "core/physics/suspension_spring.h"

#include "core/physics/named_floats.h"

#include <cmath>

namespace skidpad {

std::string SuspensionSpring::check() const {
  if (!(spring >= 0) || !std::isfinite(spring)) return "spring must be finite and not negative";
  if (!(damper >= 0) || !std::isfinite(damper)) return "damper must be finite and not negative";
  if (!(targetPosition >= 0 && targetPosition <= 1)) return "targetPosition must lie in 0..1";
  return {};
}

void FieldCodec<SuspensionSpring>::load(SuspensionSpring& v, const nlohmann::json& j, ReferenceResolver&) {
  SuspensionSpring s = v;
  static const char* const names[] = {"spring", "damper", "targetPosition"};
  float* const targets[] = {&s.spring, &s.damper, &s.targetPosition};
  loadNamedFloats(j, names, targets, expects());
  if (std::string e = s.check(); !e.empty()) throw FieldError(e);
  v = s;
}

nlohmann::json FieldCodec<SuspensionSpring>::read(const SuspensionSpring& v) {
  return {{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

}  // namespace skidpad
