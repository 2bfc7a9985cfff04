// Skid-mark sections: one small scene object per section, with its own quad
// mesh, the shared mark material (so the renderer batches them) and a 5 s
// self-destroyer.
#include "vehicle/skid_marks.h"

#include "core/physics/physics_fields.h"
#include "core/registry/type_registry.h"
#include "core/render/render_fields.h"
#include "core/render/mesh.h"
#include "core/render/mesh_filter.h"
#include "core/render/mesh_renderer.h"
#include "effects/destroy_after.h"
#include "vehicle/wheel_car.h"

namespace skidpad {

// The corners must come in the order SkidMesh builds them: previous right, previous left, current
// left, current right. The triangles and the texture coordinates below both depend on it. Since
// the corners are world coordinates, moving the object away from the origin would shift the mark.
Object& createMarkSection(Engine& engine, const std::array<Vec3, 4>& v, const std::shared_ptr<Material>& material) {
  Object& mark = engine.createObject("Mark");
  MeshFilter& filter = mark.addComponent<MeshFilter>();
  MeshRenderer& renderer = mark.addComponent<MeshRenderer>();
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices({v[0], v[1], v[2], v[3]});
  // The two triangles share the diagonal from corner 0 to corner 2 and wind the same way round. In
  // the first section of a run both have zero area, because its two edges coincide.
  mesh->setTriangles({0, 1, 2, 2, 3, 0});
  // Normals are computed from the vertices and triangles, so both must be set first.
  mesh->recalculateNormals();
  // u across the mark (0 left, 1 right), v along it (0 previous edge, 1 current).
  mesh->setUvs({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
  filter.setMesh(std::move(mesh));
  renderer.setSharedMaterial(material);
  mark.addComponent<destroyAfter>();
  return mark;
}

// accepts() applies to the field named just before it, here car1, so it has to stay directly
// behind that entry. The car's class name comes from the row of the registered type.
void SkidMarks::describe(TypeBuilder<SkidMarks>& b) {
  b.field("bumpMinForce", &SkidMarks::bumpMinForce)
      .field("bumpMaxForse", &SkidMarks::bumpMaxForse)
      .state("bumpMinVolume", &SkidMarks::bumpMinVolume)
      .state("bumpMaxVolume", &SkidMarks::bumpMaxVolume)
      .field("car1", &SkidMarks::car1)
      .accepts({b.row<SkidMarksKind>().car})
      .field("minToSlip", &SkidMarks::minToSlip)
      .field("rear", &SkidMarks::rear)
      .field("skidAt", &SkidMarks::skidAt)
      .field("markWidth", &SkidMarks::markWidth)
      .field("skidMaterial", &SkidMarks::skidMaterial)
      .field("skidSmoke", &SkidMarks::skidSmoke)
      .field("currentfrictionValue", &SkidMarks::currentfrictionValue)
      .state("skidding", &SkidMarks::skidding)
      .state("lastPos", &SkidMarks::lastPos)
      .state("hit", &SkidMarks::hit)
      .state("force", &SkidMarks::force)
      .state("stress", &SkidMarks::stress)
      .state("enableEmission", &SkidMarks::enableEmission)
      .state("em", &SkidMarks::em)
      .field("skid", &SkidMarks::skid)
      .field("bump", &SkidMarks::bump)
      .field("bumpPitch", &SkidMarks::bumpPitch)
      .field("bumpVolume", &SkidMarks::bumpVolume);
}

}  // namespace skidpad
