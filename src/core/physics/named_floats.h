// Reading a small settings object of named numbers from a scene file
// ({"spring": 35000, "damper": 4500}); keys may be left out, unknown keys are an error.
#pragma once

#include "core/registry/type_info.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace skidpad {

template <std::size_t N>
void loadNamedFloats(const nlohmann::json& j, const char* const (&names)[N], float* const (&targets)[N],
                     const std::string& expects) {
  if (!j.is_object()) throw FieldError("expected " + expects);
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::size_t i = 0;
    while (i < N && it.key() != names[i]) ++i;
    if (i == N) throw FieldError("unknown key \"" + it.key() + "\"; expected " + expects);
    if (!it.value().is_number()) throw FieldError("\"" + it.key() + "\" must be a number");
    *targets[i] = it.value().get<float>();
  }
}

}  // namespace skidpad
