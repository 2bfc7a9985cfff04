// AnimationClip: a named state of an animator or a legacy animation, with its
// length and whether it loops. Scene files give a list of them, e.g.
// [{"name": "WIN00", "length": 2.0, "loop": false}].
#pragma once

#include "core/registry/field_codec_fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

struct AnimationClip {
  std::string name;
  // Seconds; more than 0.
  float length = 1;
  bool loop = false;

  // The state's time `dt` seconds later: a looping state runs on past its
  // length, any other stops at its end.
  float advance(float time, float dt) const;
  bool ended(float time) const { return !loop && time >= length; }
};

// The clip called `name`, or nullptr.
const AnimationClip* findClip(const std::vector<AnimationClip>& clips, std::string_view name);

template <>
struct FieldCodec<AnimationClip> {
  static constexpr bool isReference = false;
  static std::string expects() { return R"({"name": ..., "length": seconds, "loop": true or false})"; }
  static void load(AnimationClip& v, const nlohmann::json& j, ReferenceResolver&);
  static nlohmann::json read(const AnimationClip& v);
};

}  // namespace skidpad
