// Material colour properties and the scene-file form of a material.
#include "core/render/material.h"

#include "core/registry/type_registry.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace skidpad {

namespace {
// Ids are the renderer's batch keys and materials are made on the loading
// worker too, so the counter is atomic: two materials never share an id.
uint64_t nextMaterialId() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough because only the uniqueness of the number matters; no other data is
  // published through it.
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Colours hold no references, so nothing is ever resolved.
class NullResolver : public ReferenceResolver {
 public:
  Object* resolveObject(const nlohmann::json&) override { return nullptr; }
  std::string typeNames(const std::type_info&) const override { return "component"; }
};

// These spellings must match shaderKindFromName(), or a saved material could not be loaded again.
const char* shaderName(ShaderKind k) {
  switch (k) {
    case ShaderKind::Standard: return "standard";
    case ShaderKind::Transparent: return "transparent";
    case ShaderKind::Unlit: return "unlit";
    case ShaderKind::Additive: return "additive";
  }
  return "standard";
}
}  // namespace

Material::Material() : id_(nextMaterialId()) {}

// Copies everything but the id. The copy can be edited on its own afterwards, so sharing a batch
// key would mix two different looks.
Material::Material(const Material& other)
    : shader(other.shader), texture(other.texture), textureScale(other.textureScale), colors_(other.colors_),
      id_(nextMaterialId()) {}

// Takes over the look but keeps this object's own id_, since it is still the same instance to
// anything keyed by id.
Material& Material::operator=(const Material& other) {
  shader = other.shader;
  texture = other.texture;
  textureScale = other.textureScale;
  colors_ = other.colors_;
  return *this;
}

bool Material::hasColor(std::string_view name) const {
  for (auto& [n, c] : colors_)
    if (n == name) return true;
  return false;
}

Rgba Material::color(std::string_view name) const {
  for (auto& [n, c] : colors_)
    if (n == name) return c;
  return Rgba::white();
}

// A linear search that overwrites in place, so each name occurs once and colors() keeps the order
// in which names were first set.
void Material::setColor(std::string_view name, Rgba value) {
  for (auto& [n, c] : colors_)
    if (n == name) {
      c = value;
      return;
    }
  colors_.emplace_back(std::string(name), value);
}

Rgba Material::mainColor() const {
  // hasColor() is asked first because color() returns white for a missing name, which would look
  // the same as a property set to white.
  if (hasColor("_Color")) return color("_Color");
  if (hasColor("_TintColor")) return color("_TintColor");
  return Rgba::white();
}

// Matching is exact and case-sensitive. An unknown name clears `ok` and still returns Standard, so
// callers must check `ok` to notice it.
ShaderKind shaderKindFromName(std::string_view name, bool& ok) {
  ok = true;
  if (name == "standard") return ShaderKind::Standard;
  if (name == "transparent") return ShaderKind::Transparent;
  if (name == "unlit") return ShaderKind::Unlit;
  if (name == "additive") return ShaderKind::Additive;
  ok = false;
  return ShaderKind::Standard;
}

// Fills a fresh material that is returned only once every key has been accepted, so a throw never
// exposes a half-read one.
std::shared_ptr<Material> Material::fromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw FieldError("expected a material object");
  auto m = std::make_shared<Material>();
  NullResolver none;
  for (auto& [key, value] : j.items()) {
    if (key == "shader") {
      // Starting at false lets a value that is not a string end in the same error as an unknown
      // name.
      bool ok = false;
      if (value.is_string()) m->shader = shaderKindFromName(value.get<std::string>(), ok);
      if (!ok) throw FieldError("material shader must be \"standard\", \"transparent\", \"unlit\" or \"additive\"");
    } else if (key == "texture") {
      if (!value.is_string()) throw FieldError("material texture must be a string");
      m->texture = value.get<std::string>();
    } else if (key == "textureScale") {
      float f[2];
      loadFloats<2>(f, value, "material textureScale [u, v]");
      m->textureScale = {f[0], f[1]};
    } else if (key == "color" || (!key.empty() && key[0] == '_')) {
      // Any key with a leading underscore counts as a colour, so new colour properties need no
      // change here. The json library visits keys in sorted order, "_Color" before "color", so if
      // both are given the value of "color" is kept.
      Rgba c;
      try {
        FieldCodec<Rgba>::load(c, value, none);
      } catch (const FieldError& e) {
        // Rethrown with the key in front, because the codec's message cannot say which colour was
        // bad.
        throw FieldError("material colour \"" + key + "\": " + e.what());
      }
      m->setColor(key == "color" ? "_Color" : key, c);
    } else {
      throw FieldError("unknown material property \"" + key + "\"");
    }
  }
  return m;
}

nlohmann::json FieldCodec<std::shared_ptr<Material>>::read(const std::shared_ptr<Material>& v) {
  if (!v) return nullptr;
  nlohmann::json out = {{"shader", shaderName(v->shader)}};
  // An empty texture is left out, which reads back as the default empty string.
  if (!v->texture.empty()) out["texture"] = v->texture;
  for (auto& [n, c] : v->colors()) out[n] = FieldCodec<Rgba>::read(c);
  return out;
}

void FieldCodec<std::shared_ptr<Material>>::load(std::shared_ptr<Material>& v, const nlohmann::json& j,
                                                 ReferenceResolver&) {
  // The assignment happens only after fromJson() returns, so a failed load leaves the previous
  // material in `v`.
  v = Material::fromJson(j);
}

}  // namespace skidpad
