// ParameterMap: an animator's bool parameters by name. Scene files give their
// starting values as an object, e.g. {"rightOpen": false, "leftOpen": false}.
#pragma once

#include "core/registry/field_codec.h"

#include <map>
#include <string>

namespace skidpad {

using ParameterMap = std::map<std::string, bool, std::less<>>;

template <>
struct FieldCodec<ParameterMap> {
  static constexpr bool isReference = false;
  static std::string expects() { return R"(an object of true or false values, e.g. {"open": false})"; }
  static void load(ParameterMap& v, const nlohmann::json& j, ReferenceResolver&) {
    if (!j.is_object()) throw FieldError("expected " + expects());
    ParameterMap out;
    for (auto& [name, value] : j.items()) {
      if (!value.is_boolean()) throw FieldError("parameter \"" + name + "\": expected true or false");
      out[name] = value.get<bool>();
    }
    v = std::move(out);
  }
  static nlohmann::json read(const ParameterMap& v) {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [name, value] : v) out[name] = value;
    return out;
  }
};

}  // namespace skidpad
