// TextMesh and Light: their fields and their place in the render world.
#include "core/render/light.h"
#include "core/registry/type_registry.h"
#include "core/render/render_world.h"
#include "core/render/text_mesh.h"

namespace skidpad {

// Keeps text labels and lights on the render world's lists while they are enabled, and describes
// their fields to the type registry. The lists take the component's own pointer, so each `add` in
// `onEnable` needs its matching `remove` in `onDisable`.
void TextMesh::onEnable() { RenderWorld::of(engine()).textMeshes.add(this); }
void TextMesh::onDisable() { RenderWorld::of(engine()).textMeshes.remove(this); }

void TextMesh::describe(TypeBuilder<TextMesh>& b) {
  b.field("text", &TextMesh::text);
  b.field("characterSize", &TextMesh::characterSize).range(0);
  b.field("color", &TextMesh::color);
  b.field("anchor", &TextMesh::anchor);
}

Light* Light::sun(Engine& engine) {
  auto& lights = RenderWorld::of(engine).lights.items();
  // The front of the enabled lights serves as the sun; callers must handle null when no light is
  // enabled.
  return lights.empty() ? nullptr : lights.front();
}

void Light::onEnable() { RenderWorld::of(engine()).lights.add(this); }
void Light::onDisable() { RenderWorld::of(engine()).lights.remove(this); }

void Light::describe(TypeBuilder<Light>& b) {
  b.field("color", &Light::color);
  b.field("intensity", &Light::intensity).range(0);
  b.field("shadows", &Light::shadows);
  b.field("ambientColor", &Light::ambientColor);
}

}  // namespace skidpad
