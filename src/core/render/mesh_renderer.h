// MeshRenderer: draws a mesh with a material. The mesh is a primitive ("box",
// "plane", "cylinder", "sphere", "quad"), a mesh file under the assets
// directory (.obj, .gltf, .glb), or, when `mesh` is empty, the mesh of the
// MeshFilter on the same object.
#pragma once

#include "core/object/component.h"
#include "core/render/material.h"

#include <memory>
#include <string>

namespace skidpad {

class MeshFilter;

class MeshRenderer : public Component {
 public:
  std::string mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  // The material shared with whoever else uses it; never null.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Uses `material` as it is (shared); null gives a default white material.
  void setSharedMaterial(std::shared_ptr<Material> material);
  void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
  // This renderer's own material: the first call copies the shared material,
  // so colour changes through it touch no other renderer.
  Material& material();

  // The MeshFilter that supplies the mesh when `mesh` is empty.
  MeshFilter* filter() const;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<MeshRenderer>& b);

 private:
  std::shared_ptr<Material> material_ = std::make_shared<Material>();
  bool ownsInstance_ = false;
};

}  // namespace skidpad
