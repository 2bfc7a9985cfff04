// MeshRenderer material handling and its place in the render world.
#include "core/render/mesh_renderer.h"

#include "core/object/object.h"
#include "core/registry/type_registry.h"
#include "core/render/mesh_filter.h"
#include "core/render/render_world.h"

namespace skidpad {

// Null becomes a default material, since material() dereferences the pointer unchecked. Clearing
// ownsInstance_ makes the next material() call copy again, so the shared one is not edited.
void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>();
  ownsInstance_ = false;
}

// The first call swaps in a private copy, so edits do not reach other renderers. The copy has a
// new id and so its own batch key; later calls return the same copy.
Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    material_ = std::make_shared<Material>(*material_);
    ownsInstance_ = true;
  }
  return *material_;
}

MeshFilter* MeshRenderer::filter() const { return object().getComponent<MeshFilter>(); }

void MeshRenderer::onCreate() {
  if (!material_) material_ = std::make_shared<Material>();
}

void MeshRenderer::onEnable() { RenderWorld::of(engine()).renderers.add(this); }
void MeshRenderer::onDisable() { RenderWorld::of(engine()).renderers.remove(this); }

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& b) {
  b.field("mesh", &MeshRenderer::mesh);
  b.field("material", &MeshRenderer::material_);
  b.field("castShadows", &MeshRenderer::castShadows);
  b.field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace skidpad
