// SuspensionSpring: setting checks and its scene-file form.
#include "core/physics/suspension_spring.h"

#include "core/physics/named_floats.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace skidpad {

// Checks a suspension spring's numbers and converts them from and to JSON. load() works on a copy
// of the current value and assigns it only after check() passes, so a FieldError leaves the old
// spring whole.
std::string SuspensionSpring::check() const {
  // Stiffer springs and dampers than these make a car's fixed step explode.
  if (!(spring >= 0 && spring <= 1e7f)) return "spring must lie in 0..10,000,000 N/m";
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(damper >= 0 && damper <= 1e6f)) return "damper must lie in 0..1,000,000 N·s/m";
  if (!(targetPosition >= 0 && targetPosition <= 1)) return "targetPosition must lie in 0..1";
  return {};
}

void FieldCodec<SuspensionSpring>::load(SuspensionSpring& v, const nlohmann::json& j, ReferenceResolver&) {
  SuspensionSpring s = v;
  static const char* const names[] = {"spring", "damper", "targetPosition"};
  // Paired with names by index, so both lists must keep the same order.
  float* const targets[] = {&s.spring, &s.damper, &s.targetPosition};
  loadNamedFloats(j, names, targets, expects());
  if (std::string e = s.check(); !e.empty()) throw FieldError(e);
  v = s;
}

nlohmann::json FieldCodec<SuspensionSpring>::read(const SuspensionSpring& v) {
  return {{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

}  // namespace skidpad
