// Registration of the rendering component types.
#include "core/render/render_types.h"

#include "core/registry/type_registry.h"
#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "core/render/particle_system.h"
#include "core/render/text_mesh.h"

namespace skidpad {

// Registers the six rendering components with the type registry, each under the name scene files
// use. That name is the string given here, so renaming a C++ class alone leaves existing scene
// files valid.
void registerRenderTypes(TypeRegistry& registry) {
  registry.add<Camera>("Camera");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<MeshFilter>("MeshFilter");
  registry.add<ParticleSystem>("ParticleSystem");
  registry.add<TextMesh>("TextMesh");
  registry.add<Light>("Light");
}

}  // namespace skidpad
