// Material: how a surface looks — a shader kind, named colour properties
// ("_Color", "_TintColor", ...) and an optional texture. Renderers share
// materials by pointer, which is what lets the renderer batch them.
#pragma once

#include "core/math/rgba.h"
#include "core/registry/field_codec_fwd.h"
#include "core/render/vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skidpad {

// How a material is drawn.
enum class ShaderKind {
  Standard,     // lit by the sun and ambient light, opaque, casts shadows
  Transparent,  // lit, alpha-blended, drawn after the opaque pass
  Unlit,        // flat colour and texture, opaque
  Additive,     // unlit, added to what is behind (lights, glows)
};

class Material {
 public:
  Material();
  Material(const Material& other);
  Material& operator=(const Material& other);

  ShaderKind shader = ShaderKind::Standard;
  // Texture asset path under the assets directory, or a built-in texture name
  // ("checker", "asphalt", "smoke", "skid"); empty for plain white.
  std::string texture;
  // Texture repeats across the surface.
  Vec2 textureScale{1, 1};

  bool hasColor(std::string_view name) const;
  // The named colour, or white when the material has no such property.
  Rgba color(std::string_view name) const;
  void setColor(std::string_view name, Rgba value);
  // The colour the shaders use: "_Color", else "_TintColor", else white.
  Rgba mainColor() const;
  const std::vector<std::pair<std::string, Rgba>>& colors() const { return colors_; }

  bool transparent() const { return shader == ShaderKind::Transparent || shader == ShaderKind::Additive; }
  // Unique per material instance; copies get a new one.
  uint64_t id() const { return id_; }

  // Reads {"shader": "standard", "texture": "...", "textureScale": [u, v],
  // "_Color": [r, g, b, a], "color": ...}; throws FieldError on anything else.
  static std::shared_ptr<Material> fromJson(const nlohmann::json& j);

 private:
  std::vector<std::pair<std::string, Rgba>> colors_;
  uint64_t id_;
};

ShaderKind shaderKindFromName(std::string_view name, bool& ok);

// A material written inline in a scene file.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static constexpr bool isReference = false;
  static std::string expects() { return "a material {\"shader\", \"texture\", \"_Color\", ...}"; }
  static void load(std::shared_ptr<Material>& v, const nlohmann::json& j, ReferenceResolver&);
  static nlohmann::json read(const std::shared_ptr<Material>& v);
};

}  // namespace skidpad
