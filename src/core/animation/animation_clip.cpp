// Animation clips: time stepping and reading them from scene settings.
#include "core/animation/animation_clip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace skidpad {

// Steps clip time, finds clips by name and converts them to and from JSON. With a length of 1, a
// step of 0.25 from 0.9 stops at 1, while a looping clip goes on to 1.15 unwrapped.
float AnimationClip::advance(float time, float dt) const {
  const float next = time + dt;
  return loop ? next : std::min(next, length);
}

// The first of several equal names wins. The pointer leads into the vector, so it must not be kept
// across changes to it.
const AnimationClip* findClip(const std::vector<AnimationClip>& clips, std::string_view name) {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void FieldCodec<AnimationClip>::load(AnimationClip& v, const nlohmann::json& j, ReferenceResolver&) {
  if (!j.is_object()) throw FieldError("expected " + expects());
  // Filled apart from v, so a setting that throws halfway leaves v as it was.
  AnimationClip clip;
  bool named = false;
  for (auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string() || value.get<std::string>().empty()) throw FieldError("\"name\" must be a non-empty string");
      clip.name = value.get<std::string>();
      named = true;
    } else if (key == "length") {
      if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0)
        throw FieldError("\"length\" must be a number of seconds more than 0");
      clip.length = value.get<float>();
    } else if (key == "loop") {
      if (!value.is_boolean()) throw FieldError("\"loop\" must be true or false");
      clip.loop = value.get<bool>();
    } else {
      // Refusing unknown keys makes a misspelt setting fail instead of passing unnoticed.
      throw FieldError("unknown key \"" + key + "\" in a state");
    }
  }
  if (!named) throw FieldError("a state needs a \"name\"");
  v = std::move(clip);
}

nlohmann::json FieldCodec<AnimationClip>::read(const AnimationClip& v) {
  return {{"name", v.name}, {"length", v.length}, {"loop", v.loop}};
}

}  // namespace skidpad
