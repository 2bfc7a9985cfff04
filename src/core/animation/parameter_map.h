// ParameterMap: an animator's bool parameters by name. Scene files give their
// starting values as an object, e.g. {"rightOpen": false, "leftOpen": false}
// (read in animator.cpp).
#pragma once

#include "core/registry/field_codec_fwd.h"

#include <map>
#include <string>

namespace skidpad {

using ParameterMap = std::map<std::string, bool, std::less<>>;

template <>
struct FieldCodec<ParameterMap> {
  static constexpr bool isReference = false;
  static std::string expects() { return R"(an object of true or false values, e.g. {"open": false})"; }
  static void load(ParameterMap& v, const nlohmann::json& j, ReferenceResolver&);
  static nlohmann::json read(const ParameterMap& v);
};

}  // namespace skidpad
